#include "deck/frmdeck.h"

#include "controls/checkbox.h"
#include "controls/dialogs.h"
#include "controls/filedrops.h"
#include "controls/keyboardcommands.h"
#include "core/cardfile/deckfile.h"
#include "deck/frmmerge.h"
#include "shell/designstate.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSpinBox>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace kvr {

namespace {

inline const QString DeckCaption = QStringLiteral("KESTOVAR CARD CREATOR [DECK]");
inline const QString AddCardsTitle = QStringLiteral("KESTOVAR CARD CREATOR - ADD CARDS");
inline const QString DeckFilter = QStringLiteral("Kestovar Deck (*.kvrdeck)");
inline const QString DeckPattern = QStringLiteral("*.kvrdeck");
inline const QString DeckExtension = QStringLiteral("*.kvrdeck");
inline const QString TemplateTitle = QStringLiteral("KESTOVAR CARD CREATOR - MERGE: TEMPLATE CARD");
inline const QString SpreadsheetTitle = QStringLiteral("KESTOVAR CARD CREATOR - MERGE: SPREADSHEET");
inline const QString SpreadsheetFilter = QStringLiteral("Spreadsheet (*.csv *.txt *.xlsx *.ods)");
inline const QString SpreadsheetPattern = QStringLiteral("*.csv *.txt *.xlsx *.ods");
inline const QString OpenDeckTitle = QStringLiteral("KESTOVAR CARD CREATOR - OPEN DECK");
inline const QString SaveDeckTitle = QStringLiteral("KESTOVAR CARD CREATOR - SAVE DECK");
inline const QString SavePdfTitle = QStringLiteral("KESTOVAR CARD CREATOR - SAVE PDF SHEET");
inline const QString ExportTitle = QStringLiteral("KESTOVAR CARD CREATOR - EXPORT CARDS");
constexpr int ClientWidth = 800;
constexpr int ClientHeight = 620;
// The preview's page: an A4 page is 595x842 points.
constexpr double PreviewDotsPerPoint = 0.48;
const QSize ThumbnailCell(140, 178);

// The picture a card that cannot be drawn shows.
QImage missingPicture() {
    QImage image(75, 127, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&image);
    p.setPen(QPen(Qt::red, 2));
    p.drawRect(image.rect().adjusted(1, 1, -1, -1));
    p.drawLine(0, 0, image.width(), image.height());
    p.drawLine(image.width(), 0, 0, image.height());
    return image;
}

// The picture of a card not drawn yet.
QImage waitingPicture() {
    QImage image(75, 127, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter p(&image);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QFont panelFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

template <typename T> T* placed(T* control, QWidget* parent, const char* name, const QRect& at) {
    control->setParent(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(at);
    return control;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* b = placed(new QPushButton(caption), parent, name, at);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    return placed(new QLabel(caption), parent, name, at);
}

} // namespace

// One change of the deck: the deck before and after it.
class DeckStep : public QUndoCommand {
public:
    DeckStep(frmDeck* window, const QString& what, frmDeck::State before, frmDeck::State after, int merge,
             quint64 card)
        : QUndoCommand(what), m_window(window), m_before(std::move(before)), m_after(std::move(after)),
          m_merge(merge), m_card(card) {}
    void undo() override { m_window->setState(m_before); }
    void redo() override { m_window->setState(m_after); }
    int id() const override { return m_merge > 0 ? m_merge : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const DeckStep*>(other);
        if (next->m_card != m_card)
            return false;
        m_after = next->m_after;
        return true;
    }

private:
    frmDeck* m_window;
    frmDeck::State m_before;
    frmDeck::State m_after;
    int m_merge;
    quint64 m_card;
};

namespace {
// The kinds of steps that merge with the one before them.
enum Merge { NoMerge, CopiesMerge, BleedMerge, DpiMerge };
} // namespace

frmDeck::frmDeck() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmDeck"));
    setUpFixedWindow(this, DeckCaption, ClientWidth, ClientHeight);
    setFont(panelFont());
    centreOnScreen(this);
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    m_waitingIcon = QIcon(QPixmap::fromImage(waitingPicture()));
    m_missingIcon = QIcon(QPixmap::fromImage(missingPicture()));
    undoStack = new QUndoStack(this);
    undoStack->setObjectName(QStringLiteral("undoStack"));

    lstCards = placed(new QListWidget, this, "lstCards", QRect(8, 8, 440, 470));
    // Thumbnails in rows, each name under its card; a card dragged elsewhere in the list moves there.
    lstCards->setViewMode(QListView::IconMode);
    lstCards->setMovement(QListView::Static);
    lstCards->setFlow(QListView::LeftToRight);
    lstCards->setWrapping(true);
    lstCards->setWordWrap(true);
    lstCards->setSpacing(0);
    lstCards->setResizeMode(QListView::Adjust);
    lstCards->setGridSize(ThumbnailCell);
    lstCards->setIconSize(QSize(132, 127));
    lstCards->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstCards->setDragDropMode(QAbstractItemView::InternalMove);
    lstCards->setDefaultDropAction(Qt::MoveAction);
    lstCards->setAccessibleName(QStringLiteral("Cards of the deck"));
    lblCopies = label(this, "lblCopies", QStringLiteral("[COPIES]"), QRect(8, 490, 60, 20));
    spnCopies = placed(new QSpinBox, this, "spnCopies", QRect(70, 487, 70, 24));
    spnCopies->setRange(0, deck::MostCopies);
    spnCopies->setAccessibleName(QStringLiteral("Copies"));
    cmdAdd = button(this, "cmdAdd", QStringLiteral("[ADD CARDS]"), QRect(150, 486, 110, 26));
    cmdRemove = button(this, "cmdRemove", QStringLiteral("[REMOVE]"), QRect(266, 486, 90, 26));
    cmdMerge = button(this, "cmdMerge", QStringLiteral("[MERGE]"), QRect(362, 486, 86, 26));
    cmdMerge->setAccessibleName(QStringLiteral("Merge from a spreadsheet"));
    cmdMerge->setToolTip(QStringLiteral("Merge from a spreadsheet"));

    picPage = label(this, "picPage", QString(), QRect(456, 8, 336, 420));
    picPage->setAlignment(Qt::AlignCenter);
    picPage->setAutoFillBackground(true);
    QPalette pagePalette = picPage->palette();
    pagePalette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picPage->setPalette(pagePalette);
    picPage->setAccessibleName(QStringLiteral("Page preview"));
    lblPage = label(this, "lblPage", QString(), QRect(456, 434, 240, 20));
    cmdPrevPage = button(this, "cmdPrevPage", QStringLiteral("<"), QRect(712, 432, 36, 24));
    cmdNextPage = button(this, "cmdNextPage", QStringLiteral(">"), QRect(756, 432, 36, 24));
    cmdPrevPage->setAccessibleName(QStringLiteral("Previous page"));
    cmdNextPage->setAccessibleName(QStringLiteral("Next page"));

    lblPaper = label(this, "lblPaper", QStringLiteral("[PAPER]"), QRect(456, 470, 70, 20));
    cboPaper = placed(new QComboBox, this, "cboPaper", QRect(530, 466, 90, 24));
    cboPaper->addItems({QStringLiteral("A4"), QStringLiteral("LETTER")});
    cboPaper->setAccessibleName(QStringLiteral("Paper"));
    chkDuplex = placed(new CheckBox(QStringLiteral("[DUPLEX]")), this, "chkDuplex", QRect(630, 466, 80, 24));
    chkCutMarks =
        placed(new CheckBox(QStringLiteral("[CUT MARKS]")), this, "chkCutMarks", QRect(704, 466, 96, 24));
    lblBleed = label(this, "lblBleed", QStringLiteral("[BLEED MM]"), QRect(456, 500, 72, 20));
    spnBleed = placed(new QDoubleSpinBox, this, "spnBleed", QRect(530, 496, 70, 24));
    spnBleed->setRange(0, printlayout::MaxBleedMillimetres);
    spnBleed->setDecimals(1);
    spnBleed->setSingleStep(0.5);
    spnBleed->setAccessibleName(QStringLiteral("Bleed in millimetres"));
    lblDpi = label(this, "lblDpi", QStringLiteral("[DPI]"), QRect(610, 500, 34, 20));
    spnDpi = placed(new QSpinBox, this, "spnDpi", QRect(646, 496, 70, 24));
    spnDpi->setRange(10, printlayout::MaxDpi);
    spnDpi->setAccessibleName(QStringLiteral("Resolution of exports in dots per inch"));
    lblFormat = label(this, "lblFormat", QStringLiteral("[FORMAT]"), QRect(456, 530, 72, 20));
    cboFormat = placed(new QComboBox, this, "cboFormat", QRect(530, 526, 70, 24));
    cboFormat->addItems({QStringLiteral("PNG"), QStringLiteral("BMP"), QStringLiteral("PDF")});
    cboFormat->setAccessibleName(QStringLiteral("Format of exported cards"));

    cmdOpen = button(this, "cmdOpen", QStringLiteral("[OPEN DECK]"), QRect(8, 556, 104, 26));
    cmdSave = button(this, "cmdSave", QStringLiteral("[SAVE DECK]"), QRect(116, 556, 104, 26));
    cmdSavePdf = button(this, "cmdSavePdf", QStringLiteral("[SAVE PDF]"), QRect(224, 556, 104, 26));
    cmdExport = button(this, "cmdExport", QStringLiteral("[EXPORT CARDS]"), QRect(332, 556, 116, 26));
    cmdPrint = button(this, "cmdPrint", QStringLiteral("[PRINT]"), QRect(456, 556, 104, 26));

    barProgress = placed(new QProgressBar, this, "barProgress", QRect(8, 590, 440, 20));
    barProgress->setAccessibleName(QStringLiteral("Progress"));
    barProgress->hide();
    lblStatus = label(this, "lblStatus", QString(), QRect(456, 590, 236, 20));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("[CANCEL]"), QRect(696, 588, 96, 24));
    cmdCancel->hide();

    connect(cmdAdd, &QPushButton::clicked, this, &frmDeck::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmDeck::cmdRemove_Click);
    connect(cmdMerge, &QPushButton::clicked, this, &frmDeck::cmdMerge_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmDeck::cmdOpen_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDeck::cmdSave_Click);
    connect(cmdSavePdf, &QPushButton::clicked, this, &frmDeck::cmdSavePdf_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmDeck::cmdExport_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDeck::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDeck::cmdCancel_Click);
    connect(cmdPrevPage, &QPushButton::clicked, this, &frmDeck::cmdPrevPage_Click);
    connect(cmdNextPage, &QPushButton::clicked, this, &frmDeck::cmdNextPage_Click);
    connect(lstCards, &QListWidget::itemSelectionChanged, this, &frmDeck::lstCards_SelectionChange);
    // A card dragged to another place: the list has moved it; the deck follows once the drop has ended.
    connect(lstCards->model(), &QAbstractItemModel::rowsMoved, this,
            [this] { QTimer::singleShot(0, this, &frmDeck::lstCards_Reorder); });
    connect(spnCopies, &QSpinBox::valueChanged, this, &frmDeck::spnCopies_Change);
    connect(cboPaper, &QComboBox::currentIndexChanged, this, &frmDeck::options_Change);
    connect(chkDuplex, &QCheckBox::toggled, this, &frmDeck::options_Change);
    connect(chkCutMarks, &QCheckBox::toggled, this, &frmDeck::options_Change);
    connect(spnBleed, &QDoubleSpinBox::valueChanged, this, &frmDeck::options_Change);
    connect(spnDpi, &QSpinBox::valueChanged, this, &frmDeck::options_Change);

    // Card files and folders of them dropped onto the window are added to the deck.
    drops::acceptCardFiles(this, [this](const QStringList& files) { addFiles(files); });
    drops::acceptCardFiles(lstCards->viewport(), [this](const QStringList& files) { addFiles(files); });
    // The list's keys: Delete removes the selected cards, Ctrl+Up and Ctrl+Down move them.
    auto* remove = new QShortcut(QKeySequence::Delete, lstCards, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &frmDeck::cmdRemove_Click);
    auto* up =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), lstCards, nullptr, nullptr, Qt::WidgetShortcut);
    connect(up, &QShortcut::activated, this, [this] { moveSelected(-1); });
    auto* down =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), lstCards, nullptr, nullptr, Qt::WidgetShortcut);
    connect(down, &QShortcut::activated, this, [this] { moveSelected(+1); });
    addKeyboardCommand(this, standardKeys(QKeySequence::Undo, {Qt::CTRL | Qt::Key_Z}), [this] {
        if (!m_running)
            undoStack->undo();
    });
    addKeyboardCommand(
        this, standardKeys(QKeySequence::Redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}),
        [this] {
            if (!m_running)
                undoStack->redo();
        });
    addKeyboardCommand(this, {Qt::CTRL | Qt::Key_P}, [this] { clickIfUsable(cmdPrint); });
    addKeyboardCommand(this, standardKeys(QKeySequence::Close, {Qt::CTRL | Qt::Key_W}), [this] { close(); });

    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(40);
    connect(&m_previewTimer, &QTimer::timeout, this, &frmDeck::updatePreview);
    setState(m_state);
}

frmDeck::~frmDeck() {
    // The drawings still running end before the window goes; those waiting are dropped.
    m_alive->store(false);
    m_pool.clear();
    m_pool.waitForDone();
}

deck::Card frmDeck::newCard() {
    deck::Card card;
    card.id = m_nextId++;
    return card;
}

void frmDeck::addFiles(const QStringList& files, const QList<int>& copies) {
    if (files.isEmpty())
        return;
    State next = m_state;
    QList<quint64> added;
    for (int i = 0; i < files.size(); ++i) {
        deck::Card card = newCard();
        card.file = QFileInfo(files[i]).absoluteFilePath();
        card.copies = std::clamp(copies.value(i, 1), 0, deck::MostCopies);
        next.cards.append(card);
        added.append(card.id);
    }
    m_selectNext = added;
    change(files.size() == 1 ? QStringLiteral("Add card") : QStringLiteral("Add cards"), next);
}

void frmDeck::addDesign(const DesignState& design, const QString& pictureFolder) {
    State next = m_state;
    deck::Card card = newCard();
    card.design = design.values;
    card.pictureFolder = pictureFolder;
    card.builtInPicture = design.builtInPicture;
    next.cards.append(card);
    m_selectNext = {card.id};
    change(QStringLiteral("Add design"), next);
}

bool frmDeck::openDeck(const QString& path) {
    QString why;
    const std::optional<deckfile::Deck> read = deckfile::readDeck(path, &why);
    if (!read) {
        dialogs().message(this, QStringLiteral("The deck could not be opened:\n%1\n\n%2").arg(path, why),
                          texts::ProgramTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    m_deckFile = QFileInfo(path).absoluteFilePath();
    change(QStringLiteral("Open deck"), stateOf(*read));
    undoStack->setClean();
    return true;
}

frmDeck::State frmDeck::stateOf(const deckfile::Deck& d) {
    State next;
    next.options = deck::Options{d.paper, d.duplex, d.bleed, d.cutMarks, d.dpi};
    for (const deckfile::DeckCard& c : d.cards) {
        deck::Card card = newCard();
        card.file = c.file;
        card.copies = c.count;
        next.cards.append(card);
    }
    return next;
}

void frmDeck::restoreDeck(const deckfile::Deck& d, const QString& deckFile) {
    m_deckFile = deckFile.isEmpty() ? QString() : QFileInfo(deckFile).absoluteFilePath();
    change(QStringLiteral("Restore deck"), stateOf(d));
}

bool frmDeck::isSaved() const {
    return undoStack->isClean();
}

deckfile::Deck frmDeck::asDeckFile() const {
    deckfile::Deck d;
    const deck::Options& o = m_state.options;
    d.paper = o.paper;
    d.duplex = o.duplex;
    d.bleed = o.bleed;
    d.cutMarks = o.cutMarks;
    d.dpi = o.dpi;
    for (const deck::Card& card : std::as_const(m_state.cards))
        if (!card.design)
            d.cards.append(deckfile::DeckCard{card.file, card.copies, false});
    return d;
}

const deck::Drawn* frmDeck::drawn(quint64 id) const {
    const auto found = m_drawn.constFind(id);
    return found == m_drawn.constEnd() ? nullptr : &*found;
}

void frmDeck::change(const QString& what, const State& state, int merge, quint64 card) {
    undoStack->push(new DeckStep(this, what, m_state, state, merge, card));
}

void frmDeck::setState(const State& state) {
    const QList<quint64> selected = m_selectNext.isEmpty() ? selectedIds() : std::exchange(m_selectNext, {});
    m_state = state;
    {
        const QScopedValueRollback applying(m_applying, true);
        const deck::Options& o = m_state.options;
        cboPaper->setCurrentIndex(o.paper == printlayout::Paper::Letter ? 1 : 0);
        chkDuplex->setChecked(o.duplex);
        chkCutMarks->setChecked(o.cutMarks);
        spnBleed->setValue(o.bleed);
        spnDpi->setValue(o.dpi);
    }
    refreshList(selected);
    drawWaitingCards();
    schedulePreview();
}

QList<quint64> frmDeck::selectedIds() const {
    QList<quint64> ids;
    for (int row = 0; row < lstCards->count(); ++row)
        if (lstCards->item(row)->isSelected())
            ids.append(lstCards->item(row)->data(Qt::UserRole).toULongLong());
    return ids;
}

void frmDeck::refreshItem(QListWidgetItem* item, const deck::Card& card) {
    const deck::Drawn* d = drawn(card.id);
    QString text =
        card.caption() + QLatin1Char('\n') +
        (card.copies == 1 ? QStringLiteral("1 COPY") : QStringLiteral("%1 COPIES").arg(card.copies));
    if (d && !d->face)
        text += QStringLiteral("\nMISSING");
    item->setText(text);
    item->setToolTip(d && !d->face ? d->why : card.file);
    item->setIcon(!d ? m_waitingIcon : d->face ? QIcon(QPixmap::fromImage(d->thumbnail)) : m_missingIcon);
}

void frmDeck::refreshList(const QList<quint64>& selected) {
    const QSignalBlocker blockList(lstCards);
    // The items kept are those of the cards still in the deck, in the deck's order.
    QHash<quint64, QListWidgetItem*> items;
    while (lstCards->count() > 0) {
        QListWidgetItem* item = lstCards->takeItem(0);
        items.insert(item->data(Qt::UserRole).toULongLong(), item);
    }
    m_items.clear();
    QItemSelection selection; // made at once: item by item it costs a change of the selection each
    for (const deck::Card& card : std::as_const(m_state.cards)) {
        QListWidgetItem* item = items.take(card.id);
        if (!item) {
            item = new QListWidgetItem;
            item->setData(Qt::UserRole, card.id);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
            // Every card takes one cell, drawn or not, so that a thumbnail coming in moves nothing.
            item->setSizeHint(ThumbnailCell - QSize(4, 4));
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        refreshItem(item, card);
        lstCards->addItem(item);
        if (selected.contains(card.id)) {
            const QModelIndex index = lstCards->model()->index(lstCards->count() - 1, 0);
            selection.merge(QItemSelection(index, index), QItemSelectionModel::Select);
        }
        m_items.insert(card.id, item);
    }
    lstCards->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    qDeleteAll(items);
    if (!selected.isEmpty())
        if (QListWidgetItem* current = m_items.value(selected.last()))
            lstCards->setCurrentItem(current, QItemSelectionModel::NoUpdate);
    lstCards_SelectionChange();
}

void frmDeck::lstCards_SelectionChange() {
    const QList<quint64> ids = selectedIds();
    const QScopedValueRollback applying(m_applying, true);
    spnCopies->setEnabled(!ids.isEmpty() && !m_running);
    cmdRemove->setEnabled(!ids.isEmpty() && !m_running);
    for (const deck::Card& card : std::as_const(m_state.cards))
        if (!ids.isEmpty() && card.id == ids.first())
            spnCopies->setValue(card.copies);
}

void frmDeck::lstCards_Reorder() {
    QList<quint64> order;
    for (int row = 0; row < lstCards->count(); ++row)
        order.append(lstCards->item(row)->data(Qt::UserRole).toULongLong());
    QList<quint64> before;
    for (const deck::Card& card : std::as_const(m_state.cards))
        before.append(card.id);
    if (order == before || order.size() != before.size())
        return;
    State next = m_state;
    next.cards.clear();
    for (quint64 id : order)
        for (const deck::Card& card : std::as_const(m_state.cards))
            if (card.id == id)
                next.cards.append(card);
    change(QStringLiteral("Move cards"), next);
}

void frmDeck::moveSelected(int by) {
    const QList<quint64> ids = selectedIds();
    if (ids.isEmpty())
        return;
    State next = m_state;
    QList<deck::Card>& cards = next.cards;
    // Each selected card moves past its unselected neighbour; a card at the end stays with those behind it.
    const auto isSelected = [&](int i) { return ids.contains(cards[i].id); };
    if (by < 0) {
        for (int i = 1; i < cards.size(); ++i)
            if (isSelected(i) && !isSelected(i - 1))
                cards.swapItemsAt(i, i - 1);
    } else {
        for (int i = int(cards.size()) - 2; i >= 0; --i)
            if (isSelected(i) && !isSelected(i + 1))
                cards.swapItemsAt(i, i + 1);
    }
    bool moved = false;
    for (int i = 0; i < cards.size(); ++i)
        moved = moved || cards[i].id != m_state.cards[i].id;
    if (moved)
        change(QStringLiteral("Move cards"), next);
}

void frmDeck::spnCopies_Change(int copies) {
    if (m_applying)
        return;
    const QList<quint64> ids = selectedIds();
    State next = m_state;
    for (deck::Card& card : next.cards)
        if (ids.contains(card.id))
            card.copies = copies;
    change(QStringLiteral("Copies"), next, CopiesMerge, ids.value(0));
}

void frmDeck::options_Change() {
    if (m_applying)
        return;
    State next = m_state;
    deck::Options& o = next.options;
    o.paper = cboPaper->currentIndex() == 1 ? printlayout::Paper::Letter : printlayout::Paper::A4;
    o.duplex = chkDuplex->isChecked();
    o.cutMarks = chkCutMarks->isChecked();
    o.bleed = spnBleed->value();
    o.dpi = spnDpi->value();
    if (o == m_state.options)
        return;
    int merge = NoMerge;
    if (o.bleed != m_state.options.bleed)
        merge = BleedMerge;
    else if (o.dpi != m_state.options.dpi)
        merge = DpiMerge;
    change(QStringLiteral("Options"), next, merge);
}

void frmDeck::cmdAdd_Click() {
    addFiles(dialogs().openFiles(this, texts::CardFilter, texts::CardPattern, AddCardsTitle));
}

frmMerge* frmDeck::mergeFrom(const QString& templatePath, const QString& dataPath) {
    auto* window = new frmMerge(this, templatePath, dataPath);
    window->show();
    return window;
}

frmMerge* frmDeck::mergeSpreadsheet(const QString& dataPath) {
    if (m_running)
        return nullptr;
    const QString templatePath =
        dialogs().openFile(this, texts::CardFilter, texts::CardPattern, TemplateTitle);
    return templatePath.isEmpty() ? nullptr : mergeFrom(templatePath, dataPath);
}

void frmDeck::cmdMerge_Click() {
    if (m_running)
        return;
    const QString dataPath =
        dialogs().openFile(this, SpreadsheetFilter, SpreadsheetPattern, SpreadsheetTitle);
    if (!dataPath.isEmpty())
        mergeSpreadsheet(dataPath);
}

void frmDeck::cmdRemove_Click() {
    const QList<quint64> ids = selectedIds();
    if (ids.isEmpty() || m_running)
        return;
    State next = m_state;
    next.cards.removeIf([&](const deck::Card& card) { return ids.contains(card.id); });
    change(ids.size() == 1 ? QStringLiteral("Remove card") : QStringLiteral("Remove cards"), next);
}

void frmDeck::cmdOpen_Click() {
    if (m_running)
        return;
    const QString path = dialogs().openFile(this, DeckFilter, DeckPattern, OpenDeckTitle);
    if (!path.isEmpty())
        openDeck(path);
}

void frmDeck::cmdSave_Click() {
    if (m_running)
        return;
    // A design not saved has no card file for the deck to name.
    for (int i = 0; i < m_state.cards.size(); ++i) {
        if (m_state.cards[i].design) {
            dialogs().message(
                this,
                QStringLiteral("Card %1 of the deck is a design that is not saved: save it as a card "
                               "file in its editor and add that file, then save the deck.")
                    .arg(i + 1),
                texts::ProgramTitle, MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
    }
    const QString path = dialogs().saveFile(this, DeckFilter, DeckPattern, SaveDeckTitle, DeckExtension);
    if (path.isEmpty())
        return;
    QString why;
    if (!deckfile::writeDeck(asDeckFile(), path, &why)) {
        dialogs().message(this, QStringLiteral("The deck could not be saved:\n%1\n\n%2").arg(path, why),
                          texts::ProgramTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_deckFile = QFileInfo(path).absoluteFilePath();
    undoStack->setClean();
    dialogs().message(this, QStringLiteral("Your deck has been saved!"), texts::ProgramTitle, MsgButtons::Ok,
                      MsgIcon::Information);
}

// Drawing ---------------------------------------------------------------------------------------------------

void frmDeck::drawWaitingCards() {
    for (const deck::Card& card : std::as_const(m_state.cards)) {
        if (m_drawn.contains(card.id) || m_pending.contains(card.id))
            continue;
        if (m_pending.isEmpty()) { // a new batch
            m_batch = 0;
            m_drawnInBatch = 0;
        }
        m_pending.insert(card.id);
        ++m_batch;
        m_pool.start([this, card, alive = m_alive] {
            if (!alive->load())
                return;
            const deck::Drawn result = deck::draw(card);
            if (alive->load())
                QMetaObject::invokeMethod(
                    this, [this, id = card.id, result] { cardDrawn(id, result); }, Qt::QueuedConnection);
        });
    }
    showDrawingProgress();
}

void frmDeck::cardDrawn(quint64 id, const deck::Drawn& result) {
    if (!m_pending.remove(id))
        return;
    m_drawn.insert(id, result);
    ++m_drawnInBatch;
    for (const deck::Card& card : std::as_const(m_state.cards))
        if (card.id == id)
            if (QListWidgetItem* item = m_items.value(id))
                refreshItem(item, card);
    showDrawingProgress();
    schedulePreview();
}

void frmDeck::showDrawingProgress() {
    if (m_running)
        return; // the bar is the long run's
    const bool drawing = !m_pending.isEmpty();
    barProgress->setVisible(drawing);
    if (drawing) {
        barProgress->setRange(0, m_batch);
        barProgress->setValue(m_drawnInBatch);
        lblStatus->setText(QStringLiteral("DRAWING %1 OF %2").arg(m_drawnInBatch).arg(m_batch));
    } else {
        lblStatus->setText(QStringLiteral("%1 CARDS").arg(m_state.cards.size()));
    }
}

void frmDeck::schedulePreview() {
    if (!m_previewTimer.isActive())
        m_previewTimer.start();
}

void frmDeck::updatePreview() {
    m_previewTimer.stop();
    QList<deck::Laid> laid;
    for (const deck::Card& card : std::as_const(m_state.cards)) {
        const deck::Drawn* d = drawn(card.id);
        if (d && d->face)
            laid.append({&*d->face, card.copies});
    }
    deck::PreviewPage shown = deck::previewPage(laid, m_state.options, m_page, PreviewDotsPerPoint);
    if (shown.image.isNull() && m_page > 0) { // the page shown is gone: the last one instead
        m_page = std::max(0, shown.pages - 1);
        shown = deck::previewPage(laid, m_state.options, m_page, PreviewDotsPerPoint);
    }
    m_pages = shown.pages;
    picPage->setPixmap(QPixmap::fromImage(shown.image));
    lblPage->setText(QStringLiteral("PAGE %1 OF %2").arg(m_page + 1).arg(m_pages));
    cmdPrevPage->setEnabled(m_page > 0);
    cmdNextPage->setEnabled(m_page + 1 < m_pages);
}

void frmDeck::cmdPrevPage_Click() {
    if (m_page > 0) {
        --m_page;
        updatePreview();
    }
}

void frmDeck::cmdNextPage_Click() {
    if (m_page + 1 < m_pages) {
        ++m_page;
        updatePreview();
    }
}

// Long work -------------------------------------------------------------------------------------------------

void frmDeck::setBusy(bool busy) {
    m_running = busy;
    for (QWidget* w :
         {static_cast<QWidget*>(lstCards), static_cast<QWidget*>(spnCopies), static_cast<QWidget*>(cmdAdd),
          static_cast<QWidget*>(cmdRemove), static_cast<QWidget*>(cmdMerge), static_cast<QWidget*>(cboPaper),
          static_cast<QWidget*>(chkDuplex), static_cast<QWidget*>(chkCutMarks),
          static_cast<QWidget*>(spnBleed), static_cast<QWidget*>(spnDpi), static_cast<QWidget*>(cboFormat),
          static_cast<QWidget*>(cmdOpen), static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdSavePdf),
          static_cast<QWidget*>(cmdExport), static_cast<QWidget*>(cmdPrint)})
        w->setEnabled(!busy);
    cmdCancel->setVisible(busy);
    if (!busy)
        lstCards_SelectionChange();
}

void frmDeck::runLong(const QString& doing, const std::function<deck::RunResult(const deck::Progress&)>& work,
                      const QString& done) {
    m_cancelled = false;
    setBusy(true);
    barProgress->show();
    barProgress->setRange(0, std::max<int>(1, int(m_state.cards.size())));
    barProgress->setValue(0);
    lblStatus->setText(doing);
    const deck::RunResult result = work([this](int n, int total) {
        barProgress->setRange(0, std::max(1, total));
        barProgress->setValue(n);
        QCoreApplication::processEvents(); // the window answers, [CANCEL] included
        return !m_cancelled;
    });
    setBusy(false);
    showDrawingProgress();
    if (result.cancelled)
        lblStatus->setText(QStringLiteral("CANCELLED"));
    else if (!result.messages.isEmpty())
        dialogs().message(this, result.messages, texts::ProgramTitle, MsgButtons::Ok,
                          result.failed ? MsgIcon::Exclamation : MsgIcon::Information);
    else
        dialogs().message(this, done, texts::ProgramTitle, MsgButtons::Ok, MsgIcon::Information);
    if (m_closeAfterRun)
        close();
}

void frmDeck::cmdCancel_Click() {
    m_cancelled = true;
}

void frmDeck::cmdSavePdf_Click() {
    if (m_running)
        return;
    const QString path = dialogs().saveFileOfTypes(
        this, {{QStringLiteral("PDF (*.pdf)"), QStringLiteral("*.pdf"), QStringLiteral("*.pdf")}},
        SavePdfTitle);
    if (path.isEmpty())
        return;
    const State deck = m_state;
    runLong(
        QStringLiteral("SAVING PDF"),
        [&](const deck::Progress& progress) {
            return deck::savePdfSheet(deck.cards, deck.options, path, progress);
        },
        QStringLiteral("Your PDF sheet has been saved!"));
}

void frmDeck::cmdExport_Click() {
    if (m_running)
        return;
    const QString folder = dialogs().chooseFolder(this, ExportTitle);
    if (folder.isEmpty())
        return;
    const State deck = m_state;
    const QString format = cboFormat->currentText().toLower();
    runLong(
        QStringLiteral("EXPORTING"),
        [&](const deck::Progress& progress) {
            return deck::exportCards(deck.cards, deck.options, folder, format, progress);
        },
        QStringLiteral("Your cards have been exported!"));
}

void frmDeck::cmdPrint_Click() {
    if (m_running)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(
        QPageSize(m_state.options.paper == printlayout::Paper::Letter ? QPageSize::Letter : QPageSize::A4));
    // Printed on both sides where the printer can, as the deck asks.
    if (m_state.options.duplex &&
        QPrinterInfo(printer).supportedDuplexModes().contains(QPrinter::DuplexLongSide))
        printer.setDuplex(QPrinter::DuplexLongSide);
    if (!dialogs().choosePrinter(this, printer))
        return;
    const State deck = m_state;
    runLong(
        QStringLiteral("PRINTING"),
        [&](const deck::Progress& progress) {
            return deck::printSheet(deck.cards, deck.options, printer, progress);
        },
        QStringLiteral("Your deck has been printed!"));
}

void frmDeck::closeEvent(QCloseEvent* event) {
    if (m_running) { // the run ends first, then the window closes
        m_cancelled = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    event->accept();
    emit deckClosed();
}

} // namespace kvr
