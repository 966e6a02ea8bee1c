#include "printparts/notitiesafdruk.h"

#include "foundation/cp1252.h"
#include "print/afdrukregels.h"

#include <QList>

#include <utility>

namespace {

TNotitieBron& Bron()
{
    static TNotitieBron bron;
    return bron;
}

}  // namespace

void RegistreerNotitieBron(TNotitieBron bron) { Bron() = std::move(bron); }

void SchrijfNotitie(const QString& titel, const QStringList& regels)
{
    SchrijfHoofdKop(AfdrukDataTekst(titel));
    QList<QByteArray> teksten;
    teksten.reserve(regels.size());
    // A line break inside a note line becomes the carriage return at which
    // the text print splits it.
    for (QString regel : regels) {
        regel.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
        teksten.append(ib::NaarCp1252(regel));
    }
    DrukTekstregels(teksten);
}

void SchrijfNotities()
{
    if (Bron()) Bron()(&SchrijfNotitie);
}
