#include "shell/frmsplash.h"

#include "controls/keyboardcommands.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "shell/editorwindow.h"

#include <QMouseEvent>

#include <algorithm>

namespace kvr {

frmSplash::frmSplash() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(350, 211);

    picSplash = new PictureBox(this);
    picSplash->setObjectName("picSplash");
    picSplash->setBackColor(colours::FormGrey);
    picSplash->setGeometry(0, 0, 350, 211);
    picSplash->setPicture(resources::art("splash"));
    picSplash->setAttribute(Qt::WA_TransparentForMouseEvents);
    picSplash->installEventFilter(this);

    auto makeLabel = [this](const char* name, int x, int y, int w, int h, const QString& text,
                            double points) {
        auto* l = new Label(this);
        l->setObjectName(name);
        l->setLabelFont(makeFont("Arial", points, true));
        l->setTransparent(true);
        l->setForeColor(colours::Black);
        l->setGeometry(x, y, w, h);
        l->setCaption(text);
        return l;
    };
    lblLabel[0] = makeLabel("lblLabel(0)", 76, 72, 60, 11, "Feb 27, 2001", 6.75);
    lblLabel[0]->setLabelFont(makeFont("Small Fonts", 6.75, true));
    lblLabel[0]->setAutoSize(true);
    lblVersion = makeLabel("lblVersion", 270, 72, 73, 11, "Version 1.20", 6.75);
    lblVersion->setLabelFont(makeFont("Small Fonts", 6.75, true));
    lblVersion->setAlignment(Label::Align::Right);
    lblVersion->setAutoSizeAnchor(Label::Align::Right);
    lblVersion->setAutoSize(true);
    lblVersion->setCursor(Qt::CrossCursor);
    lblLabel[1] = makeLabel("lblLabel(1)", 68, 164, 282, 17, "Design your own cards for the quest", 9.75);
    lblLabel[1]->setAlignment(Label::Align::Center);
    lblLabel[3] = makeLabel("lblLabel(3)", 68, 188, 282, 17, "Print them, cut them out, play them", 9);
    lblLabel[3]->setAlignment(Label::Align::Center);

    for (int i : {0, 1, 3})
        connect(lblLabel[i], &Label::clicked, this, &frmSplash::closeSplash);
    connect(lblVersion, &Label::clicked, this, &frmSplash::lblVersion_Click);

    // Escape, Return (or the keypad's Enter) and Space close the splash as a click does.
    addKeyboardCommand(
        this,
        {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::KeypadModifier | Qt::Key_Enter, Qt::Key_Space},
        [this] { closeSplash(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(9000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Timer1->start();

    centreOnScreen(this);
}

void frmSplash::closeSplash() {
    m_closing = true;
    Timer1->stop();
    emit finished();
    close();
}

void frmSplash::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        closeSplash();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    // The splash picture covers the whole window: its first painting is the splash's.
    if (watched == picSplash && event->type() == QEvent::Paint && !m_drawn) {
        m_drawn = true;
        // Queued, so that the painting reaches the screen first.
        QMetaObject::invokeMethod(this, &frmSplash::drawn, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::Timer1_Timer() {
    closeSplash();
}

void frmSplash::lblVersion_Click() {
    // The timer waits while the bonus card is offered, so that the splash does not go from under its
    // question; when the splash stays, the time it had left runs on.
    const int left = Timer1->remainingTime();
    Timer1->stop();
    emit bonusCardTriggered(1);
    if (!m_closing)
        Timer1->start(std::max(left, 0));
}

} // namespace kvr
