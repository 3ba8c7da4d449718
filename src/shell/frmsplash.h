#pragma once
#include "controls/controls.h"

#include <QTimer>
#include <QWidget>
#include <array>

namespace kvr {

// The splash screen: shown at start-up without a card file, gives way to the menu after 9 seconds or a click.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

    PictureBox* picSplash;
    std::array<Label*, 4> lblLabel{}; // 0, 1 and 3 are used
    Label* lblVersion;
    QTimer* Timer1;

public slots:
    // Gives way to the menu and destroys the splash (click, label click, timer).
    void closeSplash();

signals:
    // The splash gives way: the menu is to show.
    void finished();
    // The hidden bonus card trigger on the version label fired (card 1).
    void bonusCardTriggered(int number);
    // The splash has been drawn on the screen (once, right after its first painting): what is not needed to
    // show it can be made now.
    void drawn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Timer1_Timer();
    void lblVersion_Click();

private:
    bool m_closing = false;
    bool m_drawn = false;
};

} // namespace kvr
