#pragma once
// A fixed drop-down list of the built-in art a face can show (an editor's `cboBack`, the character card's
// `cboFront`), whose last entry, "USER-DEFINED", is a picture file of the user's: chosen with the picture
// dialog, its path remembered while other entries are chosen. While the editor opens a card file, choosing
// "USER-DEFINED" asks nothing. In a card file the choice is its list position, or the path of the user's
// picture while "USER-DEFINED" is chosen.
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QComboBox;
class QFont;

namespace kvr {

class EditorWindow;
class PictureBox;

class ArtListChooser : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        int bitmap = 0; // the built-in bitmap the face shows; 0: none
    };
    struct Spec {
        EditorWindow* editor = nullptr; // owns the dialogs; its loading flag keeps the dialog shut
        QWidget* parent = nullptr;      // the properties panel
        QString name;                   // "cboBack"
        QRect geometry;
        QList<Entry> entries;       // before "USER-DEFINED"
        PictureBox* face = nullptr; // shows the chosen art
        QString dialogTitle;        // the picture dialog's title for "USER-DEFINED"
        QString notFound;           // the message for a stored picture that cannot be loaded
    };
    static inline const QString UserDefined = QStringLiteral("USER-DEFINED");

    ArtListChooser(const Spec& spec, const QFont& font, QObject* parent = nullptr);
    // The chooser whose list that is (searched in the list's window), or nullptr.
    static ArtListChooser* of(const QComboBox* list);

    QComboBox* list() const { return m_list; }
    int position() const;
    int userDefinedPosition() const { return int(m_spec.entries.size()); }
    bool isUserDefined() const { return position() == userDefinedPosition(); }
    // Any entry but the first ("NONE") is art of its own.
    bool hasArt() const { return position() != 0; }
    QString userPath() const { return m_userPath; }

    // Puts the position into the list and applies it, as the user's choice does.
    void choose(int position);

    // The list as made: no picture of the user's remembered, `position` chosen.
    void reset(int position);

    // The card file's value: the user's path while "USER-DEFINED" is chosen, else the position in number
    // form.
    QString cardFileValue() const;
    // Applies a stored value: fewer than three characters (as read) are a list position, an empty value
    // position 0; a longer value is the path of the user's picture, shown with "USER-DEFINED" chosen, or the
    // "not found" message when it cannot be loaded (the list stays).
    void applyStored(const QString& value);

signals:
    // After every choice (by the user or the program), with the position now chosen; not when a picture
    // the user named for "USER-DEFINED" could not be used (the list went back to what it showed).
    void chosen(int position);

private slots:
    void list_Click();

private:
    Spec m_spec;
    QComboBox* m_list = nullptr;
    QString m_userPath;
    int m_shown = 0; // the position whose art the face shows
};

} // namespace kvr
