#include "workflow/handaanslag.h"

#include "database/aanslagen.h"
#include "database/aangifteinfo.h"
#include "database/datumwaarden.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/codetabellen.h"
#include "foundation/tavfout.h"
#include "workflow/ekacodes.h"

int NieuweAanslagMiddelcode(int belastingMiddel, int periode)
{
    const bool voorlopig = periode == 99;
    switch (belastingMiddel) {
    case 1: return voorlopig ? 125 : 110;
    case 3: return 300;
    case 4: return voorlopig ? 210 : 200;
    case 5: return 310;
    case 6: return voorlopig ? 190 : 180;
    default: return 99;
    }
}

void PasMiddelcodeAanBijSoort(int& code, int& periode, const QString& soort, bool aangifteAlGedaan)
{
    const bool voorlopigeSoort = IsVoorlopigeAanslag(soort);
    if ((code == 110 || code == 180 || code == 200) && voorlopigeSoort && !aangifteAlGedaan) {
        code = code == 110 ? 125 : code == 180 ? 190 : 210;
        periode = 99;
    } else if ((code == 125 || code == 190 || code == 210) && (!voorlopigeSoort || aangifteAlGedaan)) {
        code = DefinitieveMiddelcode(code);
        periode = 40;
    }
}

QString SamengesteldAanslagnummer(const QString& fiNummer, int code, const QString& soort, int jaar, int subNummer,
                                  int periode)
{
    const QString y = QString::number(jaar % 10);
    const auto tweeCijfers = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString midden;
    if (code == 300 || code == 310)
        midden = tweeCijfers(subNummer) + QLatin1Char('.') + y + QLatin1Char('.') + tweeCijfers(periode);
    else if (jaar < 2011 || code == 200 || code == 210)
        midden = y + QLatin1Char('.');
    else
        midden = y + ((code == 110 || code == 180) ? QStringLiteral("6.") : QStringLiteral("0."));
    const QString letter =
        code == 300 && soort.compare(QLatin1String("BSG"), Qt::CaseInsensitive) == 0 ? QStringLiteral("O")
                                                                                     : MiddelcodeLetter(code);
    return fiNummer + letter + midden;
}

QString AanslagnummerMetVolgnummer(const QString& samengesteld, const QString& volgnummer)
{
    QString nummer;
    for (const QChar c : samengesteld + volgnummer)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            nummer += c;
    return nummer;
}

QString ControleerHandAanslag(const TAanslagRec& aanslag, int subNummer, int periode)
{
    if (aanslag.KlantID == 0) throw ETavFout(QStringLiteral("KlantID = 0??"));
    if (aanslag.Jaar == 0) return QStringLiteral("Jaar niet ingevuld");
    const int code = aanslag.BelastingSoort;
    if (code == 300 || code == 310 || code == 400) {
        if (subNummer == 0) return QStringLiteral("Subnummer niet aangegeven");
        if (periode == 0) return QStringLiteral("Periode niet aangegeven");
    }
    if (aanslag.AanslagCode.isEmpty()) return QStringLiteral("Soort aanslag niet aangegeven");
    if (code == 0) return QStringLiteral("Middel niet aangegeven");
    return QString();
}

QString AangifteOmschrijving(const TTavAangifteRec& aangifte)
{
    const int p = aangifte.Periode;
    switch (aangifte.BelastingMiddel) {
    case 1: return p == 99 ? QStringLiteral("Va IB") : QStringLiteral("IB");
    case 2: return QStringLiteral("LB ") + PeriodeOmschrijving(p);
    case 3: return QStringLiteral("BTW ") + PeriodeOmschrijving(p);
    case 4: return p == 41 ? QStringLiteral("VpB langboekjaaar") : p == 99 ? QStringLiteral("Va VpB") : QStringLiteral("VpB");
    case 5: return QStringLiteral("ICP ") + PeriodeOmschrijving(p);
    case 6: return p == 99 ? QStringLiteral("Va ZvW") : QStringLiteral("ZvW");
    default: return QString();
    }
}

std::vector<TKiesbareAanslag> KiesbareAanslagen(TTavDataModule& dm, const TTavAangifteRec& aangifte)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    query.OpenSQL(
        QStringLiteral(" SELECT *\r\n FROM TavAanslagen") +
        MaakWhere(MaakAndConditie(
            {QStringLiteral("(") +
                 MaakOrConditie({MaakAndConditie({QStringLiteral("AangifteID IS NULL"),
                                                  MaakIntGelijk(QStringLiteral("KlantID"), aangifte.KlantID),
                                                  MaakIntGelijk(QStringLiteral("Jaar"), aangifte.Jaar)}),
                                 MaakIntGelijk(QStringLiteral("AangifteID"), aangifte.ID)}) +
                 QStringLiteral(")"),
             MaakStrOngelijk(QStringLiteral("AanslagCode"), QStringLiteral("CALC"), true)})) +
        MaakOrderBy(QStringLiteral("Datum DESC")));
    std::vector<TKiesbareAanslag> lijst;
    for (; !query.Eof(); query.Next()) {
        TAanslagRec a;
        LeesAanslagRec(dm, query, a);
        TKiesbareAanslag k;
        k.ID = a.ID;
        k.Nummer = a.Aanslagnummer;
        k.Datum = a.Datum == 0 ? QString() : DatumTijdNaarQDateTime(a.Datum).date().toString(QStringLiteral("dd-MM-yyyy"));
        k.Soort = AanslagSoortOmschrijving(a.AanslagCode);
        k.Belasting = MiddelcodeAfkorting(a.BelastingSoort);
        k.Bedrag = query.Waarde(QStringLiteral("BelastingExt")).isNull() ? a.Belasting : a.BelastingExt;
        lijst.push_back(k);
    }
    return lijst;
}

TAanslagRec NieuweAanslagVoorAangifte(const TTavAangifteRec& aangifte)
{
    TAanslagRec a;
    a.Nieuw = true;
    a.KlantID = aangifte.KlantID;
    a.Jaar = aangifte.Jaar;
    a.AangifteID = aangifte.ID;
    a.BelastingSoort = NieuweAanslagMiddelcode(aangifte.BelastingMiddel, aangifte.Periode);
    return a;
}
