/*
 * Keeps a table that ties controls to rows of the design model and carries values both ways across
 * it. A control's change signal leads to pull, which reads that control's rows and hands each
 * value to the model; a handler bound with step changes what it likes while a DesignModel::Step is
 * open. The model's reader and pullAll walk the whole table through read, while show and showFresh
 * fill the controls. Rows are shown in the order they were added unless moveBefore changes it, so
 * a row that depends on another must come after it.
 */
#include "editors/common/designbindings.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

namespace kvr {

// The model is the parent and so deletes these bindings. The reader handed to it captures `this`,
// so the bindings must not be deleted ahead of the model.
DesignBindings::DesignBindings(DesignModel* model) : QObject(model), m_model(model) {
    m_model->setReader([this] { return read(); });
}

// The reference points into m_bindings and holds only until the list next changes; part uses it at
// once to set readPart. `row` must not be negative, so a key that some kinds of card lack has to
// be looked up with rowOf before its row is added.
DesignBindings::Binding& DesignBindings::addRow(int row, QObject* control, Read read, Show show) {
    Q_ASSERT(row >= 0);
    m_bindings.append({row, control, std::move(read), std::move(show), false, {}});
    return m_bindings.last();
}

// A part such as the picture frame has many rows under one control, so the loop goes on after the
// first match.
void DesignBindings::pull(const QObject* control) {
    for (const Binding& b : std::as_const(m_bindings)) {
        if (b.control == control) {
            // Taken again for each row, so every read starts from what the model holds by then.
            // Only the entry at b.row is passed on.
            CardValues v = m_model->values();
            b.read(v);
            // Typed: changed by a key pressed in the box (typing merges into one step); a text set by the
            // program is a change of its own.
            m_model->setValue(b.row, v.byRow().at(b.row), b.typed && control == m_keyed ? control : nullptr);
        }
    }
}

void DesignBindings::watchFrame(CardPictureFrame* frame) {
    // part calls this for every frame row, up to eight times from sidesFrameAndColours. Without
    // the check each change would be pulled, and each menu item run, once per row.
    if (m_frames.contains(frame))
        return;
    m_frames.append(frame);
    connect(frame, &CardPictureFrame::changed, this, [this, frame] { pull(frame); });
    connect(frame->pathBox(), &QLineEdit::textChanged, this, [this, frame] { pull(frame); });
    // Choosing a picture and the pop-up menu's items are one step each, dialogs and all.
    if (QPushButton* choose = frame->chooseButton()) {
        // Cuts the button's connections to the frame itself, so the picture is chosen once, inside
        // the step, and not a second time by the frame's own handler.
        disconnect(choose, &QAbstractButton::clicked, frame, nullptr);
        step(choose, [frame] { frame->choosePicture(); });
    }
    const auto item = [this, frame](QAction* action, void (CardPictureFrame::*run)()) {
        if (!action)
            return;
        disconnect(action, &QAction::triggered, frame, nullptr);
        connect(action, &QAction::triggered, this, [this, frame, run] {
            // Has to be a named object: it lives until the lambda returns and so spans the whole
            // handler. An unnamed one would end before the handler started.
            const DesignModel::Step step(m_model);
            (frame->*run)();
        });
    };
    item(frame->fitItem(), &CardPictureFrame::toggleFit);
    item(frame->borderItem(), &CardPictureFrame::toggleBorder);
    item(frame->backItem(), &CardPictureFrame::chooseBackColour);
    item(frame->centerItem(), &CardPictureFrame::centrePicture);
    item(frame->clearItem(), &CardPictureFrame::clearPictureItem);
}

// Moves the first row found for `control`, and does nothing when either control has no row.
void DesignBindings::moveBefore(const QObject* control, const QObject* before) {
    const auto at = [this](const QObject* c) {
        for (qsizetype i = 0; i < m_bindings.size(); ++i)
            if (m_bindings.at(i).control == c)
                return i;
        return qsizetype(-1);
    };
    const qsizetype from = at(control);
    if (from < 0 || at(before) < 0)
        return;
    const Binding moved = m_bindings.takeAt(from);
    // The target is looked up again because takeAt shifts the rows behind it. With rows A B C D,
    // moving A before C leaves B C D, where C is now at 1, giving B A C D.
    m_bindings.insert(at(before), moved);
}

void DesignBindings::pullAll() {
    m_model->setValues(read());
}

// Marks the row added last as typed, so it must be called straight after that row is added and
// before any other.
void DesignBindings::watchTyping(QWidget* box, QObject* control) {
    m_bindings.last().typed = true;
    m_typedInto.insert(box, control ? control : box);
    box->installEventFilter(this);
}

// Notes who is typing and returns false, so the box still gets the event. For a typed letter,
// m_keyed is set first, then the box changes its text and its signal runs pull, which finds the
// control keyed and names it as the source.
bool DesignBindings::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
        m_model->endTyping(m_typedInto.value(watched, watched));
        break;
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // What the box changes while it handles the key is typed.
        m_keyed = m_typedInto.value(watched, watched);
        // Queued, so it runs from the event loop after the box has dealt with the key. Clearing
        // m_keyed directly would lose it before the text changes.
        QMetaObject::invokeMethod(
            this, [this] { m_keyed = nullptr; }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

void DesignBindings::text(QLineEdit* box, const TextKey& key, Show also) {
    bound(
        key, box, &QLineEdit::textChanged, [box, key](CardValues& v) { v.set(key, box->text()); },
        [box, key](const CardValues& v) { box->setText(v.text(key)); }, std::move(also));
    watchTyping(box);
}

void DesignBindings::lines(MultiLineTextBox* box, const LinesKey& key, Show also, bool keepSame) {
    bound(
        key, box, &QPlainTextEdit::textChanged, [box, key](CardValues& v) { v.set(key, box->text()); },
        [box, key, keepSame](const CardValues& v) {
            if (const QString text = v.text(key); !keepSame || box->text() != text)
                box->setText(text);
        },
        std::move(also));
    watchTyping(box);
}

void DesignBindings::editableList(SortedEditableList* list, const TextKey& key) {
    bound(
        key, list, &SortedEditableList::changed, [list, key](CardValues& v) { v.set(key, list->text()); },
        [list, key](const CardValues& v) { list->setText(v.text(key)); }, {});
    // Keys can reach the list's box or the line edit inside it, so both are watched. Both map to
    // `list`, because pull compares m_keyed with the row's control.
    watchTyping(list->box(), list);
    if (QLineEdit* line = list->box()->lineEdit())
        watchTyping(line, list);
}

// Each key needs at least one label: the first is the row's control and the one whose colour is
// read. No signal is connected here.
void DesignBindings::labelColours(const LabelColourKeys& keys) {
    for (const LabelColourKey& k : keys) {
        const QList<Label*> labels = k.labels;
        const ColourKey key = k.key;
        add(
            key, labels.value(0), [labels, key](CardValues& v) { v.set(key, labels.value(0)->foreColor()); },
            [labels, key](const CardValues& v) {
                if (const auto c = v.colour(key))
                    for (Label* l : labels)
                        l->setForeColor(*c);
            });
    }
}

void DesignBindings::listPosition(QComboBox* list, const NumberKey& key, Show also) {
    bound(
        key, list, &QComboBox::currentIndexChanged,
        [list, key](CardValues& v) { v.set(key, list->currentIndex()); },
        [list, key](const CardValues& v) {
            // With five entries, 0 to 4 are selected, while 5 or -1 leaves the current entry.
            // `also` runs in either case, since bound calls it after every show.
            if (const auto n = v.index(key); n && *n >= 0 && *n < list->count())
                list->setCurrentIndex(*n);
        },
        std::move(also));
}

void DesignBindings::checkBox(QCheckBox* box, const CheckBoxKey& key, Show also) {
    bound(
        key, box, &QCheckBox::toggled, [box, key](CardValues& v) { v.set(key, box->isChecked()); },
        [box, key](const CardValues& v) {
            if (const auto on = v.checkBox(key))
                box->setChecked(*on);
        },
        std::move(also));
}

void DesignBindings::colour(PictureBox* swatch, const ColourKey& key, std::function<void(Colour)> also) {
    // A swatch signals nothing: the handler that sets it is a step.
    add(
        key, swatch, [swatch, key](CardValues& v) { v.set(key, swatch->backColor()); },
        [swatch, key, also](const CardValues& v) {
            // Here `also` runs only when the value reads as a colour, unlike in the rows made by
            // bound.
            if (const auto c = v.colour(key)) {
                swatch->setBackColor(*c);
                if (also)
                    also(*c);
            }
        });
}

void DesignBindings::sidesFrameAndColours(FaceSides* sides, CardPictureFrame* f,
                                          const LabelColourKeys& colours) {
    part(sides, keys::Lines, [sides](const CardValues& v) { sides->applyStoredLines(v); });
    part(sides, keys::Back, [sides](const CardValues& v) { sides->applyStoredBack(v); });
    part(sides, keys::Front, [sides](const CardValues& v) { sides->applyStoredFront(v); });
    // Not every kind of card has this key or the next one; without the test addRow would get a
    // negative row.
    if (m_model->rowOf(QString::fromLatin1(keys::PictureVisible.name)) >= 0)
        frame(f, keys::PictureVisible, [f](const QString& v) { f->applyStoredVisibility(v); });
    if (m_model->rowOf(QString::fromLatin1(keys::Resize.name)) >= 0)
        frame(f, keys::Resize, [f](const QString& v) { f->applyStoredResize(v); });
    frame(f, keys::Picture, [f](const QString& v) { f->applyStoredPicture(v); });
    frame(f, keys::SizeToFit, [f](const QString& v) { f->applyStoredFit(v); });
    frame(f, keys::Border, [f](const QString& v) { f->applyStoredBorder(v); });
    frame(f, keys::BackColour, [f](const QString& v) { f->applyStoredBackColour(v); });
    labelColours(colours);
    frame(f, keys::Top, [f](const QString& v) {
        // Lets events queued by the rows above run before the place is set. Other handlers can
        // therefore run in the middle of a show.
        QCoreApplication::processEvents();
        f->applyStoredTop(v);
    });
    frame(f, keys::Left, [f](const QString& v) { f->applyStoredLeft(v); });
    // whenFaceChanges also listens to the frame, so a frame change pulls the sides' three rows as
    // well as the frame's own.
    sides->whenFaceChanges(f, this, [this, sides] { pull(sides); });
}

void DesignBindings::step(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] {
        const DesignModel::Step step(m_model);
        handler();
    });
}

// Starts from the model's values, so rows without a control come back unchanged. A part's
// storeInto fills all its keys, so it is asked once: the sides' three rows and the frame's eight
// take two calls, not eleven.
CardValues DesignBindings::read() const {
    CardValues v = m_model->values();
    QList<const QObject*> partsRead;
    for (const Binding& b : m_bindings) {
        if (!b.readPart) {
            b.read(v);
        } else if (!partsRead.contains(b.control)) {
            b.readPart(v); // every key of the part at once
            partsRead.append(b.control);
        }
    }
    return v;
}

// Setting a control can make it signal, so pull may run during this walk; neither changes the
// table.
void DesignBindings::show(const CardValues& values) const {
    for (const Binding& b : m_bindings)
        b.show(values);
}

void DesignBindings::showFresh(const QList<const QObject*>& controls) const {
    const CardValues fresh = freshCardValues(m_model->kind());
    for (const Binding& b : m_bindings)
        if (controls.isEmpty() || controls.contains(b.control))
            b.show(fresh);
}

} // namespace kvr
