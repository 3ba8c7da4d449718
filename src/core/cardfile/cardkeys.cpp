/*
 * Builds the rows of an editor's key table and runs such a table in both directions. Each row
 * holds a getter and the writer method for its form, so saving asks the editor for its values only
 * while the table is being written. Reading uses the row's capacity and line-break flag instead
 * and collects plain text, which the value accessors convert on request.
 */
#include "core/cardfile/cardkeys.h"

#include <QSet>

namespace kvr::cardkey {

namespace {
// Write is a pointer to a CardFileWriter method, and T must suit that method's value parameter.
// The getter is kept and called on each write, so whatever it refers to must outlive the table.
template <typename T, typename Write>
CardKey row(const QString& section, const QString& key, std::function<T()> value, Write write) {
    CardKey k;
    k.section = section;
    k.key = key;
    k.write = [value = std::move(value), write](CardFileWriter& w, const QString& s, const QString& name) {
        (w.*write)(s, name, value());
    };
    return k;
}
} // namespace

CardKey text(const QString& section, const QString& key, std::function<QString()> value, int buffer) {
    CardKey k = row(section, key, std::move(value), &CardFileWriter::text);
    // The capacity matters to reading alone; writing puts out the full text.
    k.buffer = buffer;
    return k;
}

CardKey lines(const QString& section, const QString& key, std::function<QString()> value, int buffer) {
    CardKey k = row(section, key, std::move(value), &CardFileWriter::multiLineText);
    k.buffer = buffer;
    k.lines = true;
    return k;
}

CardKey number(const QString& section, const QString& key, std::function<qint64()> value) {
    return row(section, key, std::move(value), &CardFileWriter::number);
}

CardKey real(const QString& section, const QString& key, std::function<double()> value) {
    return row(section, key, std::move(value), &CardFileWriter::real);
}

CardKey checkBox(const QString& section, const QString& key, std::function<bool()> value) {
    return row(section, key, std::move(value), &CardFileWriter::checkBox);
}

CardKey colour(const QString& section, const QString& key, std::function<Colour()> value) {
    return row(section, key, std::move(value), &CardFileWriter::colour);
}

CardKey checkMark(const QString& section, const QString& key, std::function<bool()> value) {
    return row(section, key, std::move(value), &CardFileWriter::checkMark);
}

} // namespace kvr::cardkey

namespace kvr {

std::optional<bool> CardValues::checkBox(const QString& key) const {
    const auto v = index(key);
    // " 1" gives true and " 0" false, while "2" gives nullopt, so the caller can tell a bad value
    // from an unticked box.
    if (v && (*v == 0 || *v == 1))
        return *v == 1;
    return std::nullopt;
}

void writeCardKeys(CardFileWriter& writer, const CardKeys& keys) {
    for (const CardKey& k : keys)
        k.write(writer, k.section, k.key);
}

CardValues readCardKeys(const CardFileReader& file, const CardKeys& keys) {
    CardValues values;
    QSet<QString> seen;
    for (const CardKey& k : keys) {
        // Values are stored by key name without the section, so the same name in two sections
        // would leave only the later value.
        Q_ASSERT_X(!seen.contains(k.key), "readCardKeys", "a key name twice in one table");
        seen.insert(k.key);
        values.set(k.key, k.lines ? file.multiLineText(k.section, k.key, k.buffer)
                                  : file.text(k.section, k.key, k.buffer));
    }
    return values;
}

} // namespace kvr
