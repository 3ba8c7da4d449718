#pragma once
// The special ability library: the file "Abilities.dat", read once and answered from memory.
//
// The file is a profile (INI) file. The section "CHARACTER LIST" names the characters with the keys C1, C2,
// C3, ...; each character has a section of its own name holding its ability texts as SA1, SA2, SA3, ....
// Each series ends at the first number whose key is missing or empty. Every key is answered exactly as
// profile::readString answers it from the file as it was when read: sections and keys matched without
// regard to letter case, the first section and the first key of a name winning, blanks round values
// dropped, one pair of enclosing quotes dropped, a value cut to the buffer size - 1.
#include "core/platform/ini/profile.h"

#include <QString>
#include <QStringList>

namespace kvr {

class AbilityLibrary {
public:
    static inline const QString FileName = QStringLiteral("Abilities.dat");
    static inline const QString ListSection = QStringLiteral("CHARACTER LIST");
    static constexpr int NameBuffer = 255;  // a character name keeps at most 254 characters
    static constexpr int TextBuffer = 1000; // an ability text keeps at most 999 characters
    // A larger file, or one of more lines, is not read: no library of abilities comes near either, and
    // reading a file of any size would let one stray file take the program's memory and time.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
    static constexpr qsizetype MaxLines = 250000;

    enum class State {
        Read,       // the file was read (it may still list no character)
        Missing,    // no file at the path
        Unreadable, // a folder, or a file that cannot be opened or read
        TooLarge,   // more than MaxFileSize bytes or MaxLines lines
    };

    // Where the library is looked for, in order: beside the program, then in the installed data folder
    // (<prefix>/share/kestovar-card-creator, found from the program's folder and from the prefix the
    // program was built for).
    static QStringList locations();
    // The first of locations() that is a file, else the first of them.
    static QString locate();

    AbilityLibrary() = default;
    // Reads the file at `path` once; every answer below comes from that reading.
    explicit AbilityLibrary(const QString& path);

    QString path() const { return m_path; }
    State state() const { return m_state; }

    // The value of one key, as profile::readString(path, section, key, "", bufferSize) gives it.
    QString value(const QString& section, const QString& key, int bufferSize) const;

    // The characters C1, C2, ... up to the first missing or empty one, sorted alphabetically: accents and
    // letter case count only between names that are otherwise equal, and equal names keep their order.
    QStringList characters() const;
    // The numbers n of the character's abilities SA1, SA2, ... up to the first missing or empty one, as
    // texts sorted as texts: "1", "10", "11", "12", "2", ...
    QStringList abilityNumbers(const QString& character) const;
    // The text of SA followed by `number` in the character's section (at most 999 characters), empty when
    // there is none.
    QString abilityText(const QString& character, const QString& number) const;

    // What the library window shows when it has no ability to show: that none was found, and why, with
    // where the file was looked for. `character` names the chosen character when the list has some.
    QString noAbilitiesMessage(const QString& character = QString()) const;
    // The locations this library's path was chosen from (for the message of a missing file); by default
    // just its own path.
    void setSearchedLocations(const QStringList& locations) { m_searched = locations; }

private:
    QString m_path;
    State m_state = State::Missing;
    QStringList m_searched;
    profile::Document m_document;
};

} // namespace kvr
