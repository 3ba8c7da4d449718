#pragma once
// An editor's controls bound to its design model by a table: each row names a control, the card-file key it
// holds, how the control's state is written as the key's value, and how a value is shown in the control
// (with what else showing it does, as opening a card does it). One walk over the table is the design's values
// ("[SAVE]"), one in the table's order shows values (opening a card, undo), one shows the schema's fresh
// values (a fresh editor, [CLEAR]'s rows); the editor's own order of steps is the order of its rows.
//
// A control that signals its changes (a text box, a list, a check box) puts its state into the model at
// once; a handler bound as a step (a button that asks a dialog, [CLEAR]) changes what it changes, and the
// states of every bound control go into the model when it ends, as one step.
#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardschema.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/facelabels.h"
#include "editors/common/facesides.h"
#include "editors/common/sortededitablelist.h"
#include "shell/designmodel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QObject>

#include <functional>
#include <type_traits>

namespace kvr {

class DesignBindings : public QObject {
public:
    // How a control's state is written as its row's value, and how values are shown in the control.
    using Read = std::function<void(CardValues&)>;
    using Show = std::function<void(const CardValues&)>;
    struct Binding {
        int row;
        QObject* control;
        Read read;
        Show show;
        bool typed = false; // a text box: typing in it merges into one step
        // A part that writes all its keys at once (storeInto): the walk over the table asks it once.
        Read readPart;
    };

    // Bindings that put their controls' states into `model` (owned by its editor, which owns these too).
    explicit DesignBindings(DesignModel* model);
    DesignModel* model() const { return m_model; }
    const QList<Binding>& bindings() const { return m_bindings; }

    // A row of the table, in the order of showing. `control` is what the binding reads (and the source of
    // the model's change).
    template <ValueForm Form> Binding& add(const CardKey<Form>& key, QObject* control, Read read, Show show) {
        return addRow(m_model->rowOf(QString::fromLatin1(key.name)), control, std::move(read),
                      std::move(show));
    }
    // The usual controls: a box holds its text; a multi-line box its lines; a list its position (shown
    // when the list has it); a check box whether it is checked (shown when the value is 0 or 1); a swatch
    // its colour (shown when the value is a colour). `also` runs after the state is shown.
    void text(QLineEdit* box, const TextKey& key, Show also = {});
    // `keepSame`: a text the box holds already is not set again (a long text not laid out twice).
    void lines(MultiLineTextBox* box, const LinesKey& key, Show also = {}, bool keepSame = false);
    // An editable list holds its text, typed or chosen.
    void editableList(SortedEditableList* list, const TextKey& key);
    // Face labels hold the colours of their keys (the first label's is saved, each key's shown in all of its
    // labels); the colour dialog that changes them says so with pullAll().
    void labelColours(const LabelColourKeys& keys);
    void listPosition(QComboBox* list, const NumberKey& key, Show also = {});
    void checkBox(QCheckBox* box, const CheckBoxKey& key, Show also = {});
    void colour(PictureBox* swatch, const ColourKey& key, std::function<void(Colour)> also = {});
    // A key held by a part of the editor that writes its own keys (storeInto: the picture frame, the faces'
    // sides), shown by `show`; the editor says when the part changed (pull), or the part is the frame,
    // whose changes and path box go into the model.
    template <ValueForm Form, typename Part> void part(Part* part, const CardKey<Form>& key, Show show) {
        const int row = m_model->rowOf(QString::fromLatin1(key.name));
        addRow(
            row, part,
            [part, row](CardValues& v) {
                CardValues held = v;
                part->storeInto(held);
                v.setValue(cardSchema(v.kind()).at(row), held.byRow().at(row));
            },
            std::move(show))
            .readPart = [part](CardValues& v) { part->storeInto(v); };
        if constexpr (std::is_same_v<Part, CardPictureFrame>)
            watchFrame(part);
    }
    template <ValueForm Form>
    void frame(CardPictureFrame* frame, const CardKey<Form>& key, std::function<void(const QString&)> show) {
        part(frame, key, [key, show](const CardValues& v) { show(v.text(key)); });
    }
    // The keys of the faces' sides and the picture frame as the adventure and character cards show them: the
    // cut-out lines, the back, the front; the frame's visibility (with its box), its bar (with one), picture,
    // Size to fit, border and back colour; the labels' colours; and last, after pending window events have
    // run, the picture's place. The sides' changes go into the model.
    void sidesFrameAndColours(FaceSides* sides, CardPictureFrame* frame, const LabelColourKeys& colours);

    // The part's states into the model (after a change it signals in its own way).
    void pull(const QObject* control);

    // Shows `control`'s row just before `before`'s (an editor that adds rows to a kit's table).
    void moveBefore(const QObject* control, const QObject* before);

    // A handler run as one step of the model (the control states taken into it when it ends).
    void step(QAbstractButton* button, std::function<void()> handler);
    // The control states taken into the model now.
    void pullAll();

    // The walks. The values of the design: every bound row from its control, the others as the model holds
    // them.
    CardValues read() const;
    // Values shown in the controls, row after row in the table's order.
    void show(const CardValues& values) const;
    // The schema's fresh values shown in the controls, for `rows` (the table's controls) or every row.
    void showFresh(const QList<const QObject*>& controls = {}) const;

private:
    Binding& addRow(int row, QObject* control, Read read, Show show);
    // A control that signals its changes with `changed`: its row, `also` run after its state is shown.
    template <ValueForm Form, typename Box, typename Signal>
    void bound(const CardKey<Form>& key, Box* box, Signal changed, Read read, Show show, Show also) {
        add(key, box, std::move(read), [show, also](const CardValues& v) {
            show(v);
            if (also)
                also(v);
        });
        connect(box, changed, this, [this, box] { pull(box); });
    }
    // A text box's typing: a key pressed in it, and its end when its focus leaves it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void watchTyping(QWidget* box, QObject* control = nullptr);
    void watchFrame(CardPictureFrame* frame);

    DesignModel* m_model;
    QList<Binding> m_bindings;
    QList<const CardPictureFrame*> m_frames;
    const QObject* m_keyed = nullptr;            // the text box handling a key now
    QHash<const QObject*, QObject*> m_typedInto; // the control each watched box types into
};

} // namespace kvr
