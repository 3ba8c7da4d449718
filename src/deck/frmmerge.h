#pragma once
// The merge of a spreadsheet into a deck: a template card file and a table (CSV or tab or semicolon text, an
// xlsx or ods workbook) read and checked as --merge reads them; each row with its thumbnail (the template's
// face with the row's values, drawn on worker threads) and each refused cell marked with its reason. The
// rows without a refused cell are added to the deck as card files written beside the deck file (or into a
// folder chosen when the deck has none): the deck file then names ordinary card files, which open anywhere.
#include "deck/deckcards.h"
#include "print/printmerge.h"

#include <QHash>
#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kvr {

class frmDeck;

class frmMerge : public QWidget {
    Q_OBJECT
public:
    // The columns of tblRows before the table's own columns.
    enum Column { CardColumn, RowColumn, NameColumn, ProblemColumn, FirstCellColumn };

    frmMerge(frmDeck* deck, const QString& templatePath, const QString& dataPath);
    ~frmMerge() override;

    const merge::Merge& merged() const { return m_merge; }
    // Whether every row that can be drawn is drawn.
    bool allDrawn() const { return m_pending == 0; }
    // A row's thumbnail, null while it is drawn or when it has none.
    QImage thumbnail(int row) const { return m_thumbnails.value(row); }

    QLabel* lblSummary;
    QTableWidget* tblRows;
    QPushButton* cmdAddRows;
    QPushButton* cmdClose;

public slots:
    void cmdAddRows_Click();

private:
    void fillTable();
    void rowDrawn(int row, const deck::Drawn& drawn);

    frmDeck* m_deck;
    QString m_templatePath;
    merge::Merge m_merge;
    QHash<int, QImage> m_thumbnails;
    int m_pending = 0;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    QThreadPool m_pool; // last: its tasks end before the rest goes
};

} // namespace kvr
