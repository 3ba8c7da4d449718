/*
 * Shows a spreadsheet merged with a template card as a table and adds its accepted rows to the
 * deck as card files. The constructor builds the controls, reads the merge once and fills the
 * table; the later steps work from that stored result. Faces are drawn on a small thread pool, and
 * the finished images come back to the window's thread as queued calls, so widgets, the thumbnail
 * map and the pending count are touched on that thread alone. The shared alive flag and the pool's
 * shutdown in the destructor keep a task from outliving the window it points to.
 */
#include "deck/frmmerge.h"

#include "controls/dialogs.h"
#include "core/cardfile/picturepaths.h"
#include "deck/frmdeck.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace kvr {

namespace {

inline const QString MergeCaption = QStringLiteral("KESTOVAR CARD CREATOR [MERGE]");
inline const QString WriteCardsTitle = QStringLiteral("KESTOVAR CARD CREATOR - WRITE MERGED CARDS");
constexpr int ClientWidth = 760;
constexpr int ClientHeight = 520;
// Sets the icon size, and through it the row height (64 + 6 = 70) and the width of the first
// column (38 + 8 = 46).
const QSize RowThumbnail(38, 64);
// A refused cell's background.
const QColor RefusedColour(0xFF, 0xC8, 0xC8);

} // namespace

// The deck is also the Qt parent, so the window goes when the deck goes. The template path is made
// absolute here, which keeps the picture folder the same if the program's current directory
// changes later.
frmMerge::frmMerge(frmDeck* deck, const QString& templatePath, const QString& dataPath)
    : QWidget(deck, Qt::Window), m_deck(deck), m_templatePath(QFileInfo(templatePath).absoluteFilePath()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMerge"));
    setUpFixedWindow(this, MergeCaption, ClientWidth, ClientHeight);
    // One core is left for the window: 1 or 2 cores give one worker, 3 or more give two.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setGeometry(8, 8, ClientWidth - 16, 36);
    lblSummary->setWordWrap(true);
    tblRows = new QTableWidget(this);
    tblRows->setObjectName(QStringLiteral("tblRows"));
    // The table runs from 48 to 476 (520 - 92 = 428 high), which leaves 8 pixels above the buttons
    // at 484.
    tblRows->setGeometry(8, 48, ClientWidth - 16, ClientHeight - 92);
    tblRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRows->setIconSize(RowThumbnail);
    tblRows->verticalHeader()->setDefaultSectionSize(RowThumbnail.height() + 6);
    tblRows->verticalHeader()->hide();
    tblRows->setAccessibleName(QStringLiteral("Rows of the spreadsheet"));
    cmdAddRows = new QPushButton(QStringLiteral("[ADD ROWS TO THE DECK]"), this);
    cmdAddRows->setObjectName(QStringLiteral("cmdAddRows"));
    cmdAddRows->setGeometry(8, ClientHeight - 36, 200, 26);
    cmdAddRows->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("[CLOSE]"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(ClientWidth - 104, ClientHeight - 36, 96, 26);
    cmdClose->setAutoDefault(false);
    connect(cmdAddRows, &QPushButton::clicked, this, &frmMerge::cmdAddRows_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Read on this thread, so the constructor returns with the table already filled; the
    // thumbnails follow later.
    m_merge = merge::readMerge(m_templatePath, dataPath);
    fillTable();
}

frmMerge::~frmMerge() {
    // The order matters: the flag first, so running tasks post nothing more; then the queued tasks
    // are dropped; then the running ones are awaited, since they hold a pointer to this window.
    m_alive->store(false);
    m_pool.clear();
    m_pool.waitForDone();
}

void frmMerge::fillTable() {
    // A failed read leaves only the message. No task is started, so allDrawn() is true at once.
    if (!m_merge.failure.isEmpty()) {
        lblSummary->setText(QStringLiteral("%1\n%2").arg(m_merge.failureFile, m_merge.failure));
        tblRows->setRowCount(0);
        cmdAddRows->setEnabled(false);
        return;
    }
    // As many columns as the widest of the header and the rows. With 3 header cells and a row of 5
    // there are 5 columns, the last two headed COLUMN 4 and COLUMN 5.
    int columns = int(m_merge.header.size());
    for (const QStringList& cells : std::as_const(m_merge.table.rows))
        columns = std::max(columns, int(cells.size()));
    // These four stand in the order of the Column enum; a change to one needs the same change in
    // the other.
    QStringList headers{QStringLiteral("CARD"), QStringLiteral("ROW"), QStringLiteral("NAME"),
                        QStringLiteral("REFUSED")};
    for (int c = 0; c < columns; ++c) {
        const QString name = m_merge.header.value(c).trimmed();
        headers.append(name.isEmpty() ? QStringLiteral("COLUMN %1").arg(c + 1) : name);
    }
    tblRows->setColumnCount(int(headers.size()));
    tblRows->setHorizontalHeaderLabels(headers);
    tblRows->setRowCount(int(m_merge.rows.size()));
    int accepted = 0;
    const QString pictureFolder = QFileInfo(m_templatePath).absolutePath();
    for (int r = 0; r < m_merge.rows.size(); ++r) {
        const merge::Row& row = m_merge.rows[r];
        // A row finds its cells through its index in the table, not through its place in the
        // merge's list, so r and row.index must not be exchanged.
        const QStringList& cells = m_merge.table.rows[row.index];
        auto* card = new QTableWidgetItem;
        tblRows->setItem(r, CardColumn, card);
        tblRows->setItem(r, RowColumn, new QTableWidgetItem(QString::number(row.number)));
        tblRows->setItem(r, NameColumn, new QTableWidgetItem(row.name));
        QStringList problems;
        for (int c = 0; c < columns; ++c)
            tblRows->setItem(r, FirstCellColumn + c, new QTableWidgetItem(cells.value(c)));
        // Both lists are marked alike. The cells must be in the table by now, as the lookup below
        // finds only items already set; a column without an item still has its message listed.
        for (const QList<merge::RefusedCell>* refused : {&row.refused, &row.notKept}) {
            for (const merge::RefusedCell& cell : *refused) {
                problems.append(cell.message());
                if (QTableWidgetItem* item = tblRows->item(r, FirstCellColumn + cell.column)) {
                    item->setBackground(RefusedColour);
                    item->setToolTip(cell.why);
                }
            }
        }
        tblRows->setItem(r, ProblemColumn, new QTableWidgetItem(problems.join(QLatin1Char('\n'))));
        if (row.accepted())
            ++accepted;
        // Without a design there is nothing to draw: the row stays in the table without a
        // thumbnail and is not counted as pending.
        if (!row.held)
            continue;
        // The template's face with the row's values, drawn as the deck draws its cards.
        deck::Card drawnCard;
        drawnCard.design = row.held;
        drawnCard.pictureFolder = pictureFolder;
        ++m_pending;
        // The task owns copies of the card and the flag. The flag is tested before the drawing, to
        // skip useless work, and again after it, as the window may have begun to close meanwhile.
        m_pool.start([this, r, drawnCard, alive = m_alive] {
            if (!alive->load())
                return;
            const deck::Drawn drawn = deck::draw(drawnCard);
            if (alive->load())
                QMetaObject::invokeMethod(
                    this, [this, r, drawn] { rowDrawn(r, drawn); }, Qt::QueuedConnection);
        });
    }
    tblRows->setColumnWidth(CardColumn, RowThumbnail.width() + 8);
    const int refused = int(m_merge.rows.size()) - accepted;
    QString summary = QStringLiteral("%1 ROWS, %2 REFUSED").arg(m_merge.rows.size()).arg(refused);
    if (!m_merge.problem.isEmpty())
        summary += QLatin1Char('\n') + m_merge.problem;
    lblSummary->setText(summary);
    cmdAddRows->setEnabled(accepted > 0);
}

void frmMerge::rowDrawn(int row, const deck::Drawn& drawn) {
    // Counted down before the test, so a face that could not be drawn also counts as finished;
    // otherwise allDrawn() would stay false.
    --m_pending;
    if (!drawn.face)
        return;
    m_thumbnails.insert(row, drawn.thumbnail);
    // The pixmap is made here and not in the task, because QPixmap belongs to the GUI thread while
    // QImage may be used in a worker.
    if (QTableWidgetItem* item = tblRows->item(row, CardColumn))
        item->setIcon(QIcon(QPixmap::fromImage(drawn.thumbnail)));
}

void frmMerge::cmdAddRows_Click() {
    // Beside the deck file; a deck not saved yet asks where.
    QString folder = m_deck->deckFile().isEmpty() ? QString() : QFileInfo(m_deck->deckFile()).absolutePath();
    if (folder.isEmpty())
        folder = dialogs().chooseFolder(this, WriteCardsTitle);
    // Still empty here means that no folder was chosen: nothing is written and the window stays
    // open.
    if (folder.isEmpty())
        return;
    const QString pictureFolder = QFileInfo(m_templatePath).absolutePath();
    QStringList written;
    QList<int> copies;
    QStringList faults;
    for (const merge::Row& row : std::as_const(m_merge.rows)) {
        if (!row.accepted())
            continue;
        // "Orc" and "Orc.KVR" keep or gain one suffix, while "Orc.v2" becomes "Orc.v2.kvr", since
        // only the kvr suffix counts.
        QString fileName = row.name;
        if (QFileInfo(fileName).suffix().compare(QStringLiteral("kvr"), Qt::CaseInsensitive) != 0)
            fileName += QStringLiteral(".kvr");
        const QString out = QDir(folder).filePath(fileName);
        // A card file already there is another card's: it is kept.
        if (QFileInfo::exists(out) || written.contains(out)) {
            faults.append(QStringLiteral("Row %1: %2 is already there; it is kept and the row is not added.")
                              .arg(row.number)
                              .arg(QDir::toNativeSeparators(out)));
            continue;
        }
        QString why;
        if (!picturepaths::writeCardFile(*row.design, out, pictureFolder, &why)) {
            // The path and the reason go in with one arg() call, so a "%3" within the path is not
            // taken for a placeholder.
            faults.append(QStringLiteral("Row %1: %2 could not be written: %3")
                              .arg(row.number)
                              .arg(QDir::toNativeSeparators(out), why));
            continue;
        }
        // The two lists run in parallel and grow only after a successful write, so entry i of
        // copies belongs to file i.
        written.append(out);
        copies.append(row.copies);
    }
    m_deck->addFiles(written, copies);
    QString text = written.size() == 1
                       ? QStringLiteral("1 card has been added to the deck.")
                       : QStringLiteral("%1 cards have been added to the deck.").arg(written.size());
    if (!faults.isEmpty())
        text += QStringLiteral("\n\n") + faults.join(QLatin1Char('\n'));
    dialogs().message(this, text, texts::ProgramTitle, MsgButtons::Ok,
                      faults.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
    // With faults the window stays open. Rows written by this click are not marked as done, so
    // another click finds their files in place and reports them.
    if (faults.isEmpty())
        close();
}

} // namespace kvr
