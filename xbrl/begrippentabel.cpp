#include "xbrl/begrippentabel.h"

#include "foundation/checkedint.h"

const TXbrlRecord& Begrip(int id)
{
    ib::ChkIndex(id, xbrldata::EersteBegripId, xbrldata::LaatsteBegripId);
    return xbrldata::Begrippentabel[id - xbrldata::EersteBegripId];
}

const TDataTypeRec& TypeRij(int index)
{
    ib::ChkIndex(index, 1, xbrldata::AantalTypes);
    return xbrldata::Typetabel[index - 1];
}

QString BegripNaam(int id) { return QString::fromLatin1(Begrip(id).Naam); }

QString BegripLabel(int id)
{
    const TXbrlRecord& r = Begrip(id);
    if (r.Label[0] != '\0') return QString::fromUtf8(r.Label);
    // Split the local name at every capital that follows a lower-case letter
    // or digit, or that starts a word after a run of capitals ("VATNumber").
    const QString naam = QString::fromLatin1(r.Naam);
    const QString lokaal = naam.mid(naam.indexOf(QLatin1Char(':')) + 1);
    QString label;
    for (qsizetype i = 0; i < lokaal.size(); ++i) {
        const QChar c = lokaal[i];
        if (i > 0 && c.isUpper()) {
            const QChar voor = lokaal[i - 1];
            const bool volgtKlein = i + 1 < lokaal.size() && lokaal[i + 1].isLower();
            if (voor.isLower() || voor.isDigit() || (voor.isUpper() && volgtKlein)) label += QLatin1Char(' ');
        }
        label += (i > 0 && c.isUpper() && !(i + 1 < lokaal.size() && lokaal[i + 1].isUpper())) ? c.toLower() : c;
    }
    return label;
}

int BegripDataKind(int id) { return Begrip(id).DataKind; }
int BegripTypeIndex(int id) { return Begrip(id).TypeIndex; }
bool BegripIsInstant(int id) { return Begrip(id).Instant == 1; }
bool BegripIsVerplicht(int id) { return Begrip(id).Verplicht == 1; }
int BegripParent(int id) { return Begrip(id).Parent; }
int BegripMaxVoorkomen(int id) { return Begrip(id).MaxVoorkomen; }
bool BegripIsTuple(int id) { return Begrip(id).TypeIndex == 0; }

int ZoekBegrip(const QString& naam, int parent)
{
    const QByteArray gezocht = naam.toLatin1();
    for (const TXbrlRecord& r : xbrldata::Begrippentabel)
        if (r.Parent == parent && gezocht == r.Naam) return r.Id;
    return 0;
}
