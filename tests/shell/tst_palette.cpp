// The windows on a light and on a dark desktop: every caption of a panel is readable, the windows keep their
// light grey on a light desktop and take the desktop's colour on a dark one. (The card faces keep their own
// colours on any desktop: the golden cards are exported on a dark desktop too.)
#include "common/testsupport.h"

#include "app/windows.h"
#include "controls/controls.h"
#include "core/platform/drawing/colour.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <cmath>

using namespace kvr;
using namespace testsupport;

namespace {

double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast between the darkest and the lightest pixel of an area: a text against what lies behind it.
double contrastIn(const QImage& image, const QRect& area) {
    double low = 1, high = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double l = luminance(image.pixel(x, y));
            low = std::min(low, l);
            high = std::max(high, l);
        }
    return (high + 0.05) / (low + 0.05);
}

// Whether a control lies on a card face (a picture box): what it shows is the card's design.
bool onCardFace(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const PictureBox*>(p))
            return true;
    return false;
}

// Where a control shows its caption, in its own coordinates.
QRect captionArea(QWidget* w) {
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = frame->alignment();
        return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    return w->rect();
}

// The contrast between two colours.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The sides of a check box's box that cannot be told from the panel: along the middle of each side, no pixel
// of its outer three rows reaches 3:1 against the panel's colour.
QStringList faintSides(const QImage& shot, const QRect& box, QRgb panel) {
    QStringList faint;
    const QPoint middle = box.center();
    const struct {
        const char* name;
        QPoint edge;
        QPoint inward;
    } sides[] = {{"top", {middle.x(), box.top()}, {0, 1}},
                 {"bottom", {middle.x(), box.bottom()}, {0, -1}},
                 {"left", {box.left(), middle.y()}, {1, 0}},
                 {"right", {box.right(), middle.y()}, {-1, 0}}};
    for (const auto& side : sides) {
        double best = 1;
        for (int depth = 0; depth < 3; ++depth) {
            const QPoint at = side.edge + depth * side.inward;
            if (shot.rect().contains(at))
                best = std::max(best, contrast(shot.pixel(at), panel));
        }
        if (best < 3)
            faint.append(QStringLiteral("%1 %2:1").arg(QLatin1String(side.name)).arg(best, 0, 'f', 1));
    }
    return faint;
}

QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<Label*>(w))
        return label->caption();
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        return frame->title();
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->text();
    return QString();
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT
    QStyle* m_lightStyle = nullptr;

private slots:
    void initTestCase() { m_lightStyle = QApplication::style(); }
    void cleanup() { closeAllWindows(); }

    void panelCaptionsAreReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("window");
        const QStringList names{"menu",
                                "game",
                                "ability library",
                                "adventure",
                                "character",
                                "alternate ending",
                                "small card back",
                                "large card back",
                                "playing piece",
                                "counter sheet"};
        for (const bool dark : {false, true})
            for (const QString& name : names)
                QTest::newRow(qPrintable((dark ? "dark " : "light ") + name)) << dark << name;
    }
    void panelCaptionsAreReadable() {
        QFETCH(bool, dark);
        QFETCH(QString, window);
        if (dark) {
            useDarkDesktop();
        } else {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
        const QMap<QString, WindowKey> keys{{"menu", WindowId::Menu},
                                            {"game", WindowId::Game},
                                            {"ability library", WindowId::AbilityLibrary},
                                            {"adventure", CardKind::Adventure},
                                            {"character", CardKind::Character},
                                            {"alternate ending", CardKind::AlternateEnding},
                                            {"small card back", CardKind::SmallCardBack},
                                            {"large card back", CardKind::LargeCardBack},
                                            {"playing piece", CardKind::PlayingPiece},
                                            {"counter sheet", CardKind::Counter}};
        QWidget* w = windows().window(keys.value(window));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window's own background: the program's light grey, or the dark desktop's window colour (the
        // game keeps the grey of its board).
        const QColor background =
            dark ? darkDesktopPalette().color(QPalette::Window) : toQColor(colours::FormGrey);
        if (window != "game") // (a window made before the desktop changed follows it)
            QTRY_COMPARE(w->palette().color(QPalette::Window), background);

        const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const QByteArray dir = qgetenv("KVR_SCREENSHOTS"); !dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir))
                          .filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png"));

        QStringList unreadable;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || onCardFace(c, w) || captionOf(c).trimmed().isEmpty())
                continue;
            const QRect area = captionArea(c).intersected(c->rect());
            if (area.width() < 8)
                continue; // a caption the control is too narrow to show
            const double contrast = contrastIn(shot, QRect(c->mapTo(w, area.topLeft()), area.size()));
            if (contrast < 4.5)
                unreadable.append(QStringLiteral("%1 %2:1")
                                      .arg(c->objectName().isEmpty() ? captionOf(c) : c->objectName())
                                      .arg(contrast, 0, 'f', 1));
        }
        QCOMPARE(unreadable, QStringList());
    }

    void checkBoxesShowTheirBox_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("checked");
        const QStringList names{"adventure",       "character",     "alternate ending", "small card back",
                                "large card back", "playing piece", "counter sheet"};
        for (const bool checked : {false, true})
            for (const QString& name : names)
                QTest::newRow(qPrintable((checked ? "checked, " : "unchecked, ") + name)) << name << checked;
    }
    // On a dark desktop every check box of a window shows its box: each side of it stands out from the panel
    // at 3:1 at least, checked or not.
    void checkBoxesShowTheirBox() {
        QFETCH(QString, window);
        QFETCH(bool, checked);
        useDarkDesktop();
        const QMap<QString, WindowKey> keys{{"adventure", CardKind::Adventure},
                                            {"character", CardKind::Character},
                                            {"alternate ending", CardKind::AlternateEnding},
                                            {"small card back", CardKind::SmallCardBack},
                                            {"large card back", CardKind::LargeCardBack},
                                            {"playing piece", CardKind::PlayingPiece},
                                            {"counter sheet", CardKind::Counter}};
        QWidget* w = windows().window(keys.value(window));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QList<QCheckBox*> boxes = w->findChildren<QCheckBox*>();
        QVERIFY(!boxes.isEmpty());
        for (QCheckBox* box : boxes) {
            const QSignalBlocker quiet(box); // only the box's look is wanted
            box->setChecked(checked);
        }
        const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb panel = darkDesktopPalette().color(QPalette::Window).rgb();
        QStringList faint;
        int seen = 0;
        for (QCheckBox* box : boxes) {
            if (!box->isVisibleTo(w))
                continue;
            ++seen;
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            option.state |= checked ? QStyle::State_On : QStyle::State_Off;
            // (a box wider than its check box shows up to the check box's edge)
            const QRect inBox = box->style()
                                    ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
                                    .intersected(box->rect());
            const QRect area(box->mapTo(w, inBox.topLeft()), inBox.size());
            for (const QString& side : faintSides(shot, area, panel))
                faint.append(box->objectName() + " " + side);
        }
        QVERIFY(seen > 0);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }

    // On a light desktop a check box is drawn as the style draws any check box, checked or not.
    void lightCheckBoxesAsTheStyleDrawsThem() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        QWidget* w = windows().window(CardKind::SmallCardBack);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* box = w->findChild<QCheckBox*>(QStringLiteral("chkBold"));
        QVERIFY(box);
        QCheckBox plain(box->text(), box->parentWidget());
        plain.setFont(box->font());
        plain.setLayoutDirection(box->layoutDirection());
        plain.setStyleSheet(box->styleSheet());
        plain.setGeometry(box->geometry());
        for (const bool checked : {false, true}) {
            const QSignalBlocker quiet(box);
            box->setChecked(checked);
            plain.setChecked(checked);
            QCOMPARE(box->grab().toImage(), plain.grab().toImage());
        }
    }
};

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
