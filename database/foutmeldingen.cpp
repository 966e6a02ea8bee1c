/*
 * Records error messages as rows of TavFoutMeldingen and writes that table out as
 * semicolon-separated text. RegistreerFoutmeldingInDatabase takes the current data module and time
 * and hands the message to InsertFoutmelding, which adds window details from a registered
 * callback, the computer name and the current user. A busy flag in the module state stops an error
 * during that insert from being recorded in turn. FoutmeldingenAlsTekst reads the rows back,
 * newest first, and passes each value through CsvVeld.
 */
#include "database/foutmeldingen.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/gebruikers.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"


namespace {

std::function<bool(THoofdvensterFoutInfo&)>& HoofdvensterInfo()
{
    static std::function<bool(THoofdvensterFoutInfo&)> info;
    return info;
}

// A NULL date gives an empty text and so an empty column; the conversion is only reached with a
// value.
QString DatumTijdTekst(const QVariant& waarde)
{
    if (waarde.isNull())
        return {};
    const QDateTime moment = DatumTijdNaarQDateTime(VeldNaarDatumTijd(waarde, QStringLiteral("Datum")));
    return moment.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

}  // namespace

void RegistreerHoofdvensterFoutInfo(std::function<bool(THoofdvensterFoutInfo&)> info)
{
    // Replaces an earlier callback. An empty function switches the window details off, because
    // InsertFoutmelding tests the callback before calling it.
    HoofdvensterInfo() = std::move(info);
}

bool FoutMeldingBezig(TTavDataModule& dm) { return ModuleStaat(dm).FoutMeldingBezig; }

void ZetFoutMeldingBezig(TTavDataModule& dm, bool bezig) { ModuleStaat(dm).FoutMeldingBezig = bezig; }

bool InsertFoutmelding(TTavDataModule& dm, const QString& programma, const QString& versie, TDatumTijd moment,
                       const QString& melding)
{
    // An error raised by the INSERT below reaches this routine again through
    // the error routine: it then writes nothing, so it cannot recurse.
    if (FoutMeldingBezig(dm))
        return false;
    // Set before the window callback runs, so an error raised there is held off as well as one
    // from the INSERT.
    ZetFoutMeldingBezig(dm, true);
    // The destructor clears the flag on each way out; left set, it would block all later recording
    // for this module. It stands outside the try, so the flag is still set while the catch block
    // shows its message.
    struct Herstel {
        TTavDataModule& dm;
        ~Herstel() { ZetFoutMeldingBezig(dm, false); }
    } herstel{dm};
    try {
        THoofdvensterFoutInfo venster;
        if (HoofdvensterInfo() && !HoofdvensterInfo()(venster))
            venster = THoofdvensterFoutInfo{};
        // A message between single quotes is stored without them.
        QString tekst = melding;
        // The size test leaves a lone quote as it is, since that one character both starts and
        // ends the text. One pair is removed: 'abc' becomes abc.
        if (tekst.size() >= 2 && tekst.startsWith(QLatin1Char('\'')) && tekst.endsWith(QLatin1Char('\'')))
            tekst = tekst.mid(1, tekst.size() - 2);
        // Names and values are paired by position, so a column added here needs its value at the
        // same place in waarden.
        const QStringList velden{QStringLiteral("Datum"),        QStringLiteral("Foutmelding"),
                                 QStringLiteral("WelkProgramma"), QStringLiteral("VersieNr"),
                                 QStringLiteral("SubForm"),       QStringLiteral("ActiveDialog"),
                                 QStringLiteral("DocumentID"),    QStringLiteral("Bestandsnaam"),
                                 QStringLiteral("ComputerName"),  QStringLiteral("GebruikerID")};
        const QStringList waarden{SqlDatumTijdWaarde(moment),
                                  SqlTekstWaarde(tekst, dm.MaxTekstLengte()),
                                  SqlTekstWaarde(programma, 15),
                                  SqlTekstWaarde(versie, 15),
                                  SqlTekstWaarde(venster.SubForm, 25),
                                  SqlTekstWaarde(venster.ActiveDialog, 25),
                                  SqlIntWaarde(false, venster.DocumentID),
                                  SqlTekstWaarde(venster.Bestandsnaam, 150),
                                  SqlTekstWaarde(GeefComputernaam(), 15),
                                  SqlIntWaarde(false, ModuleStaat(dm).HuidigeGebruiker.ID)};
        // The error is being shown to the user already; when it cannot be
        // recorded (the server that caused it is gone) no second box follows.
        return InsertRecord(QStringLiteral("TavFoutMeldingen"), velden, waarden, false);
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("fout in InsertFoutmelding:\r\n") + QString::fromUtf8(e.what()), TMsgDlgType::mtError,
                    mb::OK, 0);
        return false;
    }
}

void RegistreerFoutmeldingInDatabase(const QString& programma, const QString& versie, const QString& melding)
{
    // Without a connected data module the message is dropped silently.
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden())
        return;
    InsertFoutmelding(*dm, programma, versie, QDateTimeNaarDatumTijd(QDateTime::currentDateTime()), melding);
}

QString CsvVeld(const QString& tekst)
{
    // Trimming comes before the test on the first character, so a formula behind leading spaces is
    // still noticed.
    static const TTekenSet afdrukbaar = TTekenSet::Bereik(' ', '~');
    QString t = HoudTekens(tekst, afdrukbaar).trimmed();
    // A spreadsheet would run a field that begins with one of these as a formula.
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    // Quotes are doubled before the outer pair is added, which must stay single: =A"1 ends up as
    // "'=A""1".
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void FoutmeldingenAlsTekst(TTavDataModule& dm, const QString& bestandsnaam)
{
    // The rows are held: the user names are read while walking them.
    TTavDataSet rijen(cursorsoort::Statisch, QStringLiteral(" SELECT *\r\n FROM TavFoutMeldingen\r\n ORDER BY Datum DESC, ID DESC"));
    // The whole text is gathered in memory and written once, after the last row.
    QByteArray inhoud;
    for (; !rijen.Eof(); rijen.Next()) {
        auto veld = [&](const char* naam) {
            const QVariant w = rijen.Waarde(QLatin1String(naam));
            return w.isNull() ? QString() : w.toString();
        };
        // This order is the column order of the output, which has no heading row.
        const QStringList delen{CsvVeld(veld("ID")),
                                CsvVeld(DatumTijdTekst(rijen.Waarde(QStringLiteral("Datum")))),
                                CsvVeld(veld("Foutmelding")),
                                CsvVeld(veld("WelkProgramma")),
                                CsvVeld(veld("VersieNr")),
                                CsvVeld(veld("SubForm")),
                                CsvVeld(veld("ActiveDialog")),
                                CsvVeld(veld("DocumentID")),
                                CsvVeld(veld("Bestandsnaam")),
                                CsvVeld(veld("ComputerName")),
                                CsvVeld(GetGebruikersNaam(dm, GetIntVeld(rijen, QStringLiteral("GebruikerID"))))};
        inhoud += delen.join(QLatin1Char(';')).toLatin1() + "\r\n";
    }
    QString fout;
    // A failed write is thrown, so the caller has to catch it, whereas InsertFoutmelding reports
    // failure with false.
    if (!SchrijfBestandVeilig(bestandsnaam, inhoud, TBestandsToegang::Prive, fout))
        throw ETavFout(QStringLiteral("Bestand ") + bestandsnaam + QStringLiteral(" kan niet worden geschreven: ") + fout);
}
