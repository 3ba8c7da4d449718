#include "shell/editorwindow.h"

#include "controls/controls.h"
#include "controls/keyboardcommands.h"
#include "core/cardfile/picturepaths.h"
#include "core/platform/drawing/colour.h"
#include "shell/designhistory.h"
#include "shell/designmodel.h"

#include <QApplication>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

namespace kvr {

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // move() places the outer frame; before the window is first shown its frame is not known yet and the
    // inner size stands for the outer one.
    const QSize outer = window->frameGeometry().size();
    window->move(area.left() + (area.width() - outer.width()) / 2,
                 area.top() + (area.height() - outer.height()) / 2);
}

namespace {

// The background of a window's panel: the program's light grey, or on a dark desktop the desktop's own
// window colour, so that the panel's texts, frames and boxes, which follow the desktop, stay readable.
QColor panelBackground() {
    return desktopIsDark() ? QApplication::palette().color(QPalette::Window) : toQColor(colours::FormGrey);
}

// Gives a window the panel background, and gives it again when the desktop's colours change while the
// window is open (after the window's own handling of the change, which comes after this filter). A window
// that has chosen a background of its own keeps it.
class DesktopColours : public QObject {
public:
    explicit DesktopColours(QWidget* window) : QObject(window), m_window(window) {
        apply();
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == m_window)
            QMetaObject::invokeMethod(this, &DesktopColours::follow, Qt::QueuedConnection);
        return false;
    }

private:
    void apply() {
        m_applied = panelBackground();
        QPalette pal = m_window->palette();
        pal.setColor(QPalette::Window, m_applied);
        m_window->setPalette(pal);
    }
    void follow() {
        if (m_window->palette().color(QPalette::Window) == m_applied && panelBackground() != m_applied)
            apply();
    }
    QWidget* m_window;
    QColor m_applied;
};

} // namespace

void setUpFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight) {
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(clientWidth, clientHeight);
    window->setAutoFillBackground(true);
    new DesktopColours(window); // owned by the window
}

EditorWindow::EditorWindow(const QString& caption, int clientWidth, int clientHeight) : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setUpFixedWindow(this, caption, clientWidth, clientHeight);
    centreOnScreen(this);
    // The keys are the desktop's for each command and, on every desktop, the program's own (Ctrl+Y and
    // Ctrl+Shift+Z both redo). The keys act as the buttons do: each editor's "[SAVE]" and "[CREATE]"
    // are found by their names when the key is pressed, and one that is disabled or hidden does nothing.
    const auto clickButton = [this](const char* name) {
        clickIfUsable(findChild<QPushButton*>(QLatin1String(name)));
    };
    addKeyboardCommand(this, standardKeys(QKeySequence::Save, {Qt::CTRL | Qt::Key_S}),
                       [clickButton] { clickButton("cmdSave"); });
    addKeyboardCommand(this, {Qt::CTRL | Qt::Key_E}, [clickButton] { clickButton("cmdCreate"); });
    addKeyboardCommand(this, standardKeys(QKeySequence::Close, {Qt::CTRL | Qt::Key_W}), [this] { close(); });
    addKeyboardCommand(this, standardKeys(QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q}),
                       [this] { emit programEndRequested(); });
    addKeyboardCommand(this, standardKeys(QKeySequence::Print, {Qt::CTRL | Qt::Key_P}),
                       [this] { emit printRequested(); });
    // Undo and redo of the design (an editor kept off the screen has no history).
    addKeyboardCommand(this, standardKeys(QKeySequence::Undo, {Qt::CTRL | Qt::Key_Z}), [this] {
        if (m_history)
            m_history->undo();
    });
    addKeyboardCommand(
        this, standardKeys(QKeySequence::Redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}),
        [this] {
            if (m_history)
                m_history->redo();
        });
}

EditorWindow::~EditorWindow() {
    if (m_history)
        m_history->detach(this); // nothing of the design can be read any more
}

void EditorWindow::showEditor() {
    show();
    raise();
    activateWindow();
    emit editorShown();
}

void EditorWindow::OpenSave(const QString& FNAME) {
    showEditor();
    m_pictureFolder = picturepaths::cardFolder();
    setValues(readCardValues(CardFileReader(FNAME), cardKind()));
    if (m_history)
        m_history->recordSoon(); // opening is a step
    emit cardFileOpened();
}

void EditorWindow::setValues(const CardValues& values) {
    const QScopedValueRollback loading(m_loading, true);
    if (!m_defaultPlaces.isEmpty()) {
        m_defaultPlaces.restore(); // the editor's own layout steps start from the places as made
        resetDesign();
        m_defaultPlaces.restore();
    }
    apply(values);
    if (m_model)
        m_model->refresh();
}

// Undo and redo -------------------------------------------------------------------------------------------

DesignState EditorWindow::designState() {
    DesignState state(cardKind());
    state.values = values();
    const QList<QString>& texts = state.values.byRow();
    // Only the pictures the design names are kept.
    m_heldPictures.removeIf([&](const HeldPicture& p) { return !texts.contains(p.path); });
    state.pictures = m_heldPictures;
    state.builtInPicture = builtInPicture();
    state.layout = layoutState();
    return state;
}

void EditorWindow::restoreDesign(const DesignState& state) {
    const QScopedValueRollback restoring(m_restoring, &state.pictures);
    m_heldPictures = state.pictures;
    setDesign(state);
}

void EditorWindow::setDesign(const DesignState& state) {
    setValues(state.values);
    const QScopedValueRollback loading(m_loading, true);
    if (!state.builtInPicture.isNull())
        showBuiltInPicture(state.builtInPicture);
    restoreLayoutState(state.layout);
    emit designChanged();
}

void EditorWindow::holdPicture(const QString& path, QSize part, const QImage& image) {
    if (m_restoring)
        return;
    m_heldPictures.removeIf([&](const HeldPicture& p) { return p.sameKey(path, part); });
    m_heldPictures.append({path, part, image});
}

std::optional<QImage> EditorWindow::restoringPicture(const QString& path, QSize part) const {
    if (!m_restoring)
        return std::nullopt;
    for (const HeldPicture& p : *m_restoring)
        if (p.sameKey(path, part))
            return p.image;
    return QImage();
}

void EditorWindow::fillBonusCard(const bonus::BonusCard&) {}

void EditorWindow::saveDesign() {
    if (SaveCardFile(
            this, [this] { return values(); }, beforeSave(), m_pictureFolder))
        emit cardFileSaved();
}

DesignModel* EditorWindow::makeModel() {
    m_model = new DesignModel(cardKind(), this);
    connect(m_model, &DesignModel::valueChanged, this, &EditorWindow::designChanged);
    return m_model;
}

void EditorWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_history)
        m_history->flush();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit editorClosed();
}

} // namespace kvr
