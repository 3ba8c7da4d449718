/*
 * Gives the named widgets of a window accessible names, with words taken from captions, from a
 * neighbouring label or from the object name. giveAccessibleNames walks the window, nameFor
 * chooses the words, and nameOne stores them and marks the widget with the GivenName property.
 * captionChanged reads that mark later, so a label whose name came from elsewhere keeps it. A text
 * box or list copies its label's caption once, so that caption has to be set before the walk.
 */
#include "controls/accessiblenames.h"

#include "controls/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <limits>

namespace kvr {

namespace {

const char* const GivenName = "kvrAccessibleNameGiven";

QString captionOf(const QWidget* w);
QString nameFor(const QWidget* w);

} // namespace

// "[TITLE]" -> "TITLE", "&Easy" -> "Easy", "&&" -> "&"; line breaks become blanks.
QString captionInWords(QString caption) {
    // U+E000, a private-use character, stands in for "&&" while the single marks go; otherwise
    // both marks of a pair would be removed and "R&&D" would read "RD".
    caption.replace(QLatin1String("&&"), QChar(0xE000));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xE000), QLatin1Char('&'));
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+")); // made once: every control asks
    caption.replace(lineBreaks, QStringLiteral(" "));
    caption = caption.trimmed();
    // Brackets go only as a pair: "[TITLE" stays as it is, and "[]" becomes empty, which the
    // callers treat as no caption.
    if (caption.startsWith(QLatin1Char('[')) && caption.endsWith(QLatin1Char(']')))
        caption = caption.mid(1, caption.size() - 2).trimmed();
    return caption;
}

void captionChanged(QWidget* label, const QString& caption) {
    if (!label->property(GivenName).toBool())
        return;
    const QString words = captionInWords(caption);
    label->setAccessibleName(words.isEmpty() ? controlNameInWords(label->objectName()) : words);
}

namespace {

QString captionOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const Label*>(w))
        return captionInWords(label->caption());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return captionInWords(button->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return captionInWords(frame->title());
    if (const auto* menu = qobject_cast<const QMenu*>(w))
        return captionInWords(menu->title());
    return QString();
}

bool isNamedControl(const QWidget* w) {
    const QString name = w->objectName();
    // Qt names its own inner widgets with "qt_", such as the viewport of a scroll area; they are
    // no controls of the window.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool isTextOrList(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// The caption of the label on the box's row, to its left, in the same container: the nearest one.
QString labelLeftOf(const QWidget* box) {
    const QWidget* container = box->parentWidget();
    if (!container)
        return QString();
    const QRect area = box->geometry();
    QString best;
    int bestGap = std::numeric_limits<int>::max();
    // Only direct children are compared, because geometry() is relative to the parent and other
    // depths would have other origins.
    for (const Label* label : container->findChildren<Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect at = label->geometry();
        const int middle = at.center().y();
        // QRect::right() is the last pixel inside: a label at 10 of width 50 ends at 59, so a box
        // at 70 has a gap of 11. A negative gap means overlap or a label to the right; of equal
        // gaps the first found wins.
        const int gap = area.left() - at.right();
        if (middle < area.top() || middle > area.bottom() || gap < 0 || gap >= bestGap)
            continue;
        const QString caption = captionInWords(label->caption());
        // Skipped before bestGap is set, so an empty label does not hide a farther one that has
        // text.
        if (caption.isEmpty())
            continue;
        best = caption;
        bestGap = gap;
    }
    return best;
}

QString nameFor(const QWidget* w) {
    if (isTextOrList(w)) {
        const QString label = labelLeftOf(w);
        if (!label.isEmpty())
            return label;
    }
    QString name = captionOf(w);
    if (name.isEmpty() && qobject_cast<const ImageControl*>(w)) {
        // A picture standing for its frame, such as a menu entry.
        if (const auto* frame = qobject_cast<const QGroupBox*>(w->parentWidget()))
            name = captionInWords(frame->title());
    }
    if (name.isEmpty())
        name = w->isWindow() && !w->windowTitle().isEmpty() ? w->windowTitle()
                                                            : controlNameInWords(w->objectName());
    return name;
}

void nameOne(QWidget* w) {
    // Also makes a second walk harmless: it names only the widgets that still have no name.
    if (!w->accessibleName().isEmpty())
        return;
    w->setAccessibleName(nameFor(w));
    w->setProperty(GivenName, true);
}

} // namespace

QString controlNameInWords(const QString& objectName) {
    static const QRegularExpression prefix(
        QStringLiteral("^(frm|pic|img|lbl|txt|cbo|chk|cmd|mnu|shp|fra)(?=[A-Z0-9_])"));
    QString name = objectName;
    // The lookahead wants a capital, digit or underscore after the prefix, so "picCardBack" loses
    // "pic" but "picture" stays whole.
    name.remove(prefix);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // "CardBack" -> "Card Back", "Shape3" -> "Shape 3", "Counter(3)" -> "Counter 3".
    static const QRegularExpression wordStart(QStringLiteral("([a-z])([A-Z])"));
    static const QRegularExpression numberStart(QStringLiteral("([A-Za-z])([0-9])"));
    static const QRegularExpression brackets(QStringLiteral("[()]"));
    // Splitting relies on the capitals, so it comes before toLower(). "Counter(3)" gets blanks for
    // its brackets, and simplified() trims the one left at the end.
    name.replace(wordStart, QStringLiteral("\\1 \\2"));
    name.replace(numberStart, QStringLiteral("\\1 \\2"));
    name.replace(brackets, QStringLiteral(" "));
    return name.simplified().toLower();
}

void giveAccessibleNames(QWidget* window) {
    if (!window)
        return;
    if (isNamedControl(window) || window->isWindow())
        nameOne(window);
    // The search covers all depths, so named controls inside unnamed containers are reached too.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isNamedControl(w))
            nameOne(w);
}

} // namespace kvr
