/*
 * Flattens the files given to a run into one list of cards with their copies, putting a deck's
 * cards where the deck file stood.
 */
#include "print/deckcards.h"

#include "core/cardfile/deckfile.h"
#include "print/printrun.h"

#include <QDir>
#include <QFileInfo>

namespace kvr::printrun {

bool isDeckFile(const QString& path) {
    return QFileInfo(path.trimmed()).suffix().compare(QLatin1String(deckfile::Suffix), Qt::CaseInsensitive) ==
           0;
}

RunCards runCards(const PrintOptions& options, const QStringList& files, PrintReport& report,
                  RunInputs* inputs) {
    RunCards run{{}, options};
    bool optionsTaken = false;
    for (const QString& file : files) {
        if (!isDeckFile(file)) {
            run.cards.append({file, 1});
            continue;
        }
        const QString path = file.trimmed();
        if (inputs)
            inputs->add(path, QStringLiteral("the deck file %1").arg(QDir::toNativeSeparators(path)));
        report.setCard(QString());
        QString why;
        const std::optional<deckfile::Deck> deck = deckfile::readDeck(path, &why);
        if (!deck) {
            report.fail(why);
            continue;
        }
        for (const deckfile::DeckCard& card : deck->cards)
            run.cards.append({card.file, card.count});
        // The first deck that could be read gets past this; later ones give cards alone. A deck
        // that failed has already left the loop's turn above, so it does not count as the first.
        if (std::exchange(optionsTaken, true))
            continue;
        PrintOptions& o = run.options;
        if (!o.paper)
            o.paper = deck->paper;
        // Plain flags have no unset state, so a deck can switch these on but not off. The optional
        // ones keep what was given: a bleed of 0 stays 0 though the deck has 3.
        o.duplex = o.duplex || deck->duplex;
        o.cutLines = o.cutLines || deck->cutMarks;
        run.cutMarks = deck->cutMarks;
        if (!o.dpi)
            o.dpi = deck->dpi;
        if (!o.bleed)
            o.bleed = deck->bleed; // a bitmap, the card as created, has none
    }
    return run;
}

} // namespace kvr::printrun
