/*
 * Builds the start window, ten entries in two columns of five, and turns what the user does there
 * into signals that other code acts on; only the web page is opened from here. The constructor has
 * addEntry make each entry and record its picture by column and row, then connects the pictures'
 * clicks. The arrow keys walk that same table, so an entry's place on screen and its place for the
 * keyboard cannot differ. Closing the window, by whatever route, ends the whole program.
 */
#include "shell/frmmenu.h"

#include "controls/keyboardcommands.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QUrl>

namespace kvr {

namespace {
// The address of the maker's web page: a setting of the program.
const char* const WebAddress = "http://www.quillora.com/";
} // namespace

QString frmMenu::webAddress() {
    return QString::fromLatin1(WebAddress);
}

frmMenu::frmMenu() : QWidget(nullptr) {
    setObjectName("frmMenu");
    setUpFixedWindow(this, "KESTOVAR CARD CREATOR [MENU]", 504, 372);

    // The only entry that asks for its description label back, because this label is clickable
    // itself. The pointer must be filled in here before the cursor and the click connection below
    // use it.
    imgAdventure =
        addEntry(0, 0, "[ADVENTURE]", "CREATE NEW ADVENTURE, SPELL, PURCHASE, OR OTHER SMALL CUSTOM CARDS",
                 "imgAdventure", "menu_adventure", &lblAdventure);
    lblAdventure->setCursor(Qt::CrossCursor);
    imgCharacter = addEntry(0, 1, "[CHARACTER]", "CREATE NEW CHARACTER AND MASTER LEVEL CHARACTERS",
                            "imgCharacter", "menu_character");
    imgAlternateEnding = addEntry(0, 2, "[ALTERNATE ENDING]",
                                  "CREATE NEW ALTERNATE END- ING CARDS OR OTHER LARGE CUSTOM CARDS",
                                  "imgAlternateEnding", "menu_alternateending");
    imgPlayingPiece = addEntry(0, 3, "[PLAYING PIECE]", "CREATE NEW CHARACTER PLAYING PIECES",
                               "imgPlayingPiece", "menu_playingpiece");
    imgCounters = addEntry(0, 4, "[COUNTERS]", "CREATE CUSTOM COUNTERS", "imgCounters", "menu_counters");
    imgSmallCardBack = addEntry(1, 0, "[SMALL CARD BACK]", "CREATE CUSTOM CARD BACKS FOR SMALL CARDS",
                                "imgSmallCardBack", "menu_smallcardback");
    imgLargeCardBack = addEntry(1, 1, "[LARGE CARD BACK]", "CREATE CUSTOM CARD BACKS FOR LARGE CARDS",
                                "imgLargeCardBack", "menu_largecardback");
    imgGame = addEntry(1, 2, "[THE KESTOVAR QUEST]", "CAN YOU FIND THE KESTOVAR BEFORE AN ENEMY FINDS YOU?",
                       "imgGame", "menu_game");
    imgOnlineHelp = addEntry(1, 3, "[QUILLORA ONLINE]", "VISIT QUILLORA WEBSITE (REQUIRES INTERNET)",
                             "imgOnlineHelp", "menu_onlinehelp");
    imgOpen = addEntry(1, 4, "[OPEN CARD FILE]", "OPEN A PREVIOUSLY SAVED CARD FILE FOR EDITING.", "imgOpen",
                       "menu_open");

    // The table copies the pointers, so it has to come after the addEntry calls that set them.
    // Game, online help and open are left out because they do not lead to an editor and are
    // connected one by one below.
    const std::pair<ImageControl*, CardKind> editorEntries[] = {
        {imgAdventure, CardKind::Adventure},
        {imgCharacter, CardKind::Character},
        {imgAlternateEnding, CardKind::AlternateEnding},
        {imgPlayingPiece, CardKind::PlayingPiece},
        {imgCounters, CardKind::Counter},
        {imgSmallCardBack, CardKind::SmallCardBack},
        {imgLargeCardBack, CardKind::LargeCardBack}};
    // The kind is copied into each lambda: the click comes long after the loop and its table are
    // gone. It is written as `kind = kind` because a plain capture of a structured binding is not
    // accepted by every C++ standard.
    for (const auto& [picture, kind] : editorEntries)
        connect(picture, &ImageControl::clicked, this, [this, kind = kind] { emit editorChosen(kind); });
    connect(imgGame, &ImageControl::clicked, this, [this] { emit windowChosen(WindowId::Game); });
    connect(lblAdventure, &Label::clicked, this, &frmMenu::lblAdventure_Click);
    connect(imgOnlineHelp, &ImageControl::clicked, this, &frmMenu::imgOnlineHelp_Click);
    connect(imgOpen, &ImageControl::clicked, this, &frmMenu::imgOpen_Click);
    // Ctrl+O is the open entry clicked; Ctrl+Q ends the program as closing the menu does.
    addKeyboardCommand(this, standardKeys(QKeySequence::Open, {Qt::CTRL | Qt::Key_O}), [this] {
        // The signal is emitted directly, past the picture's own handling of the mouse, so its
        // state has to be tested here. Otherwise the shortcut would still open files while the
        // entry is disabled or hidden.
        if (imgOpen->isEnabled() && imgOpen->isVisible())
            emit imgOpen->clicked();
    });
    // Goes through close() and not straight to quit(), so that closeEvent hides the other windows
    // first.
    addKeyboardCommand(this, standardKeys(QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q}), [this] { close(); });
    // Ctrl+P opens the deck window, where cards are laid out and printed.
    addKeyboardCommand(this, standardKeys(QKeySequence::Print, {Qt::CTRL | Qt::Key_P}),
                       [this] { emit windowChosen(WindowId::Deck); });

    centreOnScreen(this);
}

// Makes one entry and returns its picture. The window owns the frame and the frame owns the
// picture and the label, so nothing needs deleting. Column must be 0 or 1 and row 0 to 4, since
// both index m_entries unchecked.
ImageControl* frmMenu::addEntry(int column, int row, const QString& caption, const QString& description,
                                const char* pictureName, const QString& art, Label** descriptionLabel) {
    auto* frame = new QGroupBox(caption, this);
    // The first three letters of the picture's name are swapped for another prefix: "imgGame"
    // gives "fraGame" here and "lblGame" for the label below. A picture name therefore needs a
    // three-letter prefix of its own.
    frame->setObjectName(QString::fromLatin1(pictureName).mid(3).prepend("fra"));
    frame->setFont(makeFont("Arial", 8.25, true));
    // Rows are 72 pixels apart and frames 69 high, which leaves a gap of 3. The last row starts at
    // 8 + 72 * 4 = 296 and ends at 365, inside the window's 372; the right column ends at 256 +
    // 241 = 497 of 504.
    frame->setGeometry(column == 0 ? 8 : 256, 8 + 72 * row, 241, 69);

    auto* picture = new ImageControl(frame);
    picture->setObjectName(pictureName);
    picture->setKeyboardCommand(true); // Tab and the arrow keys reach it, Return and Space choose it
    m_entries[column][row] = picture;
    picture->setStretch(true);
    picture->setPicture(resources::art(art));
    picture->setGeometry(8, 16, 48, 48);
    picture->setCursor(resources::cursor(203));

    auto* label = new Label(frame);
    label->setObjectName(QString::fromLatin1(pictureName).mid(3).prepend("lbl"));
    label->setPanelText(true);
    const QFont font = makeFont("Arial", 8.25, true);
    label->setLabelFont(font);
    label->setTransparent(true);
    label->setWordWrap(true);
    label->setCaption(description);
    // Placed by the number of lines the description takes: 19 for three lines, 26 for two, 32 for one (and 13
    // for four, where a face's wider letters make one more line).
    const int width = 167;
    // The rectangle's 1000 pixels of height only give the wrapped text room; the width alone
    // decides where lines break. It must be the label's own width and font, or the count would not
    // match what is shown.
    const int lines =
        QFontMetrics(font).boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, description).height() /
        QFontMetrics(font).lineSpacing();
    const int y = lines >= 4 ? 13 : lines == 3 ? 19 : lines == 2 ? 26 : 32;
    // The height shrinks as the top moves down, so the label ends at the frame's bottom edge in
    // every case: two lines give y = 26 and a height of 43, together 69.
    label->setGeometry(68, y, width, 69 - y);
    if (descriptionLabel)
        *descriptionLabel = label;
    return picture;
}

void frmMenu::imgOnlineHelp_Click() {
    QDesktopServices::openUrl(QUrl(webAddress()));
}

// An empty path means no file was chosen, and then nothing is emitted and the menu stays as it is.
void frmMenu::imgOpen_Click() {
    const QString path = OpenFileDialog(texts::CardFilter, texts::CardPattern, texts::OpenCardTitle, this);
    if (!path.isEmpty())
        emit cardFileChosen(path);
}

void frmMenu::lblAdventure_Click() {
    emit bonusCardTriggered(2);
}

// Works out a step of one column or one row from the key, finds the focused entry in m_entries and
// moves the focus from there. Keys other than the arrows go to the base class untouched.
void frmMenu::keyPressEvent(QKeyEvent* event) {
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The entry the window's focus is on (none yet: the first entry).
    const QWidget* current = focusWidget();
    int column = 0, row = 0;
    // Tested in both loop conditions, since a break would leave only the inner loop and the search
    // would go on with column and row already set.
    bool found = false;
    for (int c = 0; c < 2 && !found; ++c)
        for (int r = 0; r < 5 && !found; ++r)
            if (current && m_entries[c][r] == current) {
                // Clamped, not wrapped round: Down on row 4 gives qBound(0, 5, 4) = 4, so the
                // focus stays where it is, as it does for Left in column 0.
                column = qBound(0, c + dx, 1);
                row = qBound(0, r + dy, 4);
                found = true;
            }
    // The reason given is the one Tab gives, so the entry is told that the focus came from the
    // keyboard.
    if (ImageControl* next = m_entries[column][row])
        next->setFocus(Qt::TabFocusReason);
}

// The window's close button and Ctrl+Q both end up here. The other windows are hidden, not closed,
// because hide() sends them no close event in which they could ask something or refuse.
void frmMenu::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the menu ends the program; every other window goes with it, without questions.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this)
            w->hide();
    QCoreApplication::quit();
}

} // namespace kvr
