#pragma once
// What the fuzz targets share: the Qt application they run in, a scratch file for inputs that are read from
// a file, and a way to stop on a broken rule so that the fuzzer keeps the input.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>

class QCoreApplication;

namespace kvrfuzz {

// Creates the application once (offscreen, Qt's own notes silenced), with the font substitutions the cards
// are set in: a QGuiApplication, or what `create` makes (a QApplication for the windows).
using ApplicationMaker = QCoreApplication* (*)(int& argc, char** argv);
void startApplication(ApplicationMaker create = nullptr);

// Writes the bytes to this process's scratch file (in memory where the system allows) and returns its path.
QString scratchFile(const QByteArray& bytes, const char* extension = "bin");

QByteArray bytesOf(const uint8_t* data, size_t size);

// A rule that must hold for every input: when it does not, the input and the rule are printed and the
// process aborts, so that the fuzzer keeps the input as a finding.
void require(bool holds, const char* rule, const QString& detail = QString());
// The same with a detail that is made only when the rule is broken (a function giving the text).
template <typename Detail, typename = decltype(std::declval<Detail&>()())>
void require(bool holds, const char* rule, Detail&& detail) {
    if (!holds)
        require(false, rule, QString(detail()));
}

} // namespace kvrfuzz
