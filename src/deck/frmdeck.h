#pragma once
// The deck window: the cards of a deck as thumbnails drawn from their faces (on worker threads, shown as they
// are ready), each with its file name and its copies; the print options; a preview of the sheet's pages as
// --sheet lays them; and what a deck is printed as: the PDF sheet, the cards exported into a folder, the
// sheet on a printer. Every change of the deck is a step of its undo history.
#include "core/cardfile/deckfile.h"
#include "deck/deckcards.h"
#include "deck/deckoutput.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QUndoStack;

namespace kvr {

struct DesignState;

class frmMerge;

class frmDeck : public QWidget {
    Q_OBJECT
public:
    frmDeck();
    ~frmDeck() override;

    // The deck as it stands.
    struct State {
        QList<deck::Card> cards;
        deck::Options options;
    };
    const State& state() const { return m_state; }

    // Adds card files at the end of the deck (one step), each with its copies (1 where `copies` has none);
    // the selection moves to them.
    void addFiles(const QStringList& files, const QList<int>& copies = {});
    // The merge of the spreadsheet `dataPath` into the template `templatePath`, shown in a window of its
    // own whose rows can then be added to the deck.
    frmMerge* mergeFrom(const QString& templatePath, const QString& dataPath);
    // The same for a spreadsheet, once the user has chosen its template; nullptr when cancelled.
    frmMerge* mergeSpreadsheet(const QString& dataPath);
    // Adds a design of an editor, as it stands, at the end of the deck: drawn from its values, its pictures
    // read from `pictureFolder`, its file (when it has one) named as its card.
    void addDesign(const DesignState& design, const QString& pictureFolder);
    // The deck file at `path` in place of the deck (a step of its own); false (the user told why) when it
    // cannot be read.
    bool openDeck(const QString& path);
    // The deck file the deck was opened from or saved as last, or empty.
    QString deckFile() const { return m_deckFile; }
    // Whether the deck is as it was opened from or saved to its deck file (or, with none, as it was made).
    bool isSaved() const;
    // The deck as its deck file holds it: its card files (a design not saved has none and is left out).
    deckfile::Deck asDeckFile() const;
    // The deck `deck` in place of the deck as one step, not saved (a deck brought back after a crash), kept
    // as the deck file `deckFile` (empty for none) names it.
    void restoreDeck(const deckfile::Deck& deck, const QString& deckFile);

    // What the window has drawn of a card (its thumbnail, its face), or nullptr while it is drawn.
    const deck::Drawn* drawn(quint64 id) const;
    // Whether every card of the deck is drawn.
    bool allDrawn() const { return m_pending.isEmpty(); }
    // Draws the pages of the preview now (they are drawn shortly after each change otherwise).
    void updatePreview();
    int previewPage() const { return m_page; }
    int previewPages() const { return m_pages; }

    QListWidget* lstCards;
    QLabel* lblCopies;
    QSpinBox* spnCopies;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdMerge;
    QLabel* picPage;
    QLabel* lblPage;
    QPushButton* cmdPrevPage;
    QPushButton* cmdNextPage;
    QLabel* lblPaper;
    QComboBox* cboPaper;
    QCheckBox* chkDuplex;
    QCheckBox* chkCutMarks;
    QLabel* lblBleed;
    QDoubleSpinBox* spnBleed;
    QLabel* lblDpi;
    QSpinBox* spnDpi;
    QLabel* lblFormat;
    QComboBox* cboFormat;
    QPushButton* cmdOpen;
    QPushButton* cmdSave;
    QPushButton* cmdSavePdf;
    QPushButton* cmdExport;
    QPushButton* cmdPrint;
    QProgressBar* barProgress;
    QLabel* lblStatus;
    QPushButton* cmdCancel;
    QUndoStack* undoStack;

signals:
    // The user closed the window.
    void deckClosed();

public slots:
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdMerge_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdSavePdf_Click();
    void cmdExport_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void lstCards_SelectionChange();
    void lstCards_Reorder();
    void spnCopies_Change(int copies);
    void options_Change();
    void cmdPrevPage_Click();
    void cmdNextPage_Click();

private:
    friend class DeckStep;
    // The deck becomes `state` as one step of the history (`merge`: the kind of step that merges with the
    // one before it of the same kind and card, 0 for none).
    void change(const QString& what, const State& state, int merge = 0, quint64 card = 0);
    // Shows `state` (undo and redo come here).
    void setState(const State& state);
    void refreshList(const QList<quint64>& selected);
    void refreshItem(QListWidgetItem* item, const deck::Card& card);
    QList<quint64> selectedIds() const;
    // Moves the selected cards one place up (-1) or down (+1).
    void moveSelected(int by);
    void drawWaitingCards();
    void cardDrawn(quint64 id, const deck::Drawn& drawn);
    void showDrawingProgress();
    void schedulePreview();
    // Runs a long piece of work with the progress bar and [CANCEL]; what it says is shown afterwards,
    // `done` when it wrote everything.
    void runLong(const QString& doing, const std::function<deck::RunResult(const deck::Progress&)>& work,
                 const QString& done);
    void setBusy(bool busy);
    deck::Card newCard();
    State stateOf(const deckfile::Deck& deck);

    State m_state;
    bool m_applying = false;
    QList<quint64> m_selectNext; // the cards the next change selects (none: the selection stays)
    quint64 m_nextId = 1;
    QString m_deckFile;
    QHash<quint64, deck::Drawn> m_drawn;
    QSet<quint64> m_pending;
    int m_drawnInBatch = 0;
    int m_batch = 0;
    QHash<quint64, QListWidgetItem*> m_items;
    QIcon m_waitingIcon; // a card not drawn yet
    QIcon m_missingIcon; // a card that cannot be drawn
    QTimer m_previewTimer;
    int m_page = 0;
    int m_pages = 0;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_closeAfterRun = false;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    QThreadPool m_pool; // last: its tasks end before the rest goes
};

} // namespace kvr
