/*
 * Loads and saves the choices for sending, converting between stored texts and the fields of
 * TVerzendInstellingen. Four small helpers treat numbers as decimal text and letters as a single
 * character, under the section in kSectie. The report options at the end live in another section,
 * whose name ProgrammaSectie fetches from the ini file on each call. Loading, saving and setting
 * the folder report a failure through FoutMelding instead of passing it on.
 */
#include "filing/verzendinstellingen.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"

#include <exception>

namespace {

const QString kSectie = QStringLiteral("VerzendInstellingen");
const QString kAlleenDatabase = QStringLiteral("VerzendVerslagAlleenInDatabaseOpslaan");

// Falls back to standaard twice: as the text for an absent setting, and again when the stored text
// is no whole number, so "abc" gives standaard and " 1 " gives 1.
int32_t LeesGetal(const char* sleutel, int32_t standaard)
{
    bool ok = false;
    const int32_t waarde =
        LeesInstelling(kSectie, QLatin1String(sleutel), QString::number(standaard)).trimmed().toInt(&ok);
    return ok ? waarde : standaard;
}

QString LeesLetter(const char* sleutel, const QString& standaard)
{
    return LeesInstelling(kSectie, QLatin1String(sleutel), standaard).left(1);
}

void SchrijfGetal(const char* sleutel, int32_t waarde)
{
    SchrijfInstelling(kSectie, QLatin1String(sleutel), QString::number(waarde));
}

void SchrijfLetter(const char* sleutel, const QString& waarde)
{
    SchrijfInstelling(kSectie, QLatin1String(sleutel), waarde.left(1));
}

// The name is copied out before the ini object is released. Without an ini file, or with an empty
// name in it, the fixed section name applies, so the result is not empty.
QString ProgrammaSectie()
{
    TTarvonikINI* ini = GeefIniBestand();
    const QString sectie = ini ? ini->Constanten.ProgrammaSectie : QString();
    VrijIniBestand(ini);
    return sectie.isEmpty() ? QStringLiteral("Bswkvk9661") : sectie;
}

}  // namespace

// Fields are filled one by one, so after a false result rec can hold a mix of newly read and
// earlier values.
bool LeesVerzendInstellingen(TVerzendInstellingen& rec)
{
    try {
        const TVerzendInstellingen standaard;
        rec.MetAanslag = LeesGetal("MetAanslag", standaard.MetAanslag);
        rec.MetAanslagGB = LeesGetal("MetAanslagGB", standaard.MetAanslagGB);
        rec.MetAanslagDE = LeesGetal("MetAanslagDE", standaard.MetAanslagDE);
        rec.Vergrendelen = LeesGetal("Vergrendelen", standaard.Vergrendelen);
        rec.MetVerzendVerslag = LeesGetal("MetVerzendVerslag", standaard.MetVerzendVerslag);
        rec.StatusWaarschuwingen = LeesGetal("StatusWaarschuwingen", standaard.StatusWaarschuwingen);
        rec.VVbestandsformaat = LeesLetter("VVbestandsformaat", standaard.VVbestandsformaat);
        // The default depends on MetAanslagGB, which must therefore be read first: when that is 1
        // an absent setting gives "e", otherwise "n".
        rec.HoeBiljetPrint =
            LeesLetter("HoeBiljetPrint", rec.MetAanslagGB == 1 ? QStringLiteral("e") : QStringLiteral("n"));
        rec.HoeSpecPrint = LeesLetter("HoeSpecPrint", standaard.HoeSpecPrint);
        rec.HoeJaarstukkenprint = LeesLetter("HoeJaarstukkenprint", standaard.HoeJaarstukkenprint);
        rec.WachtOpAkkoord = LeesLetter("WachtOpAkkoord", standaard.WachtOpAkkoord);
        rec.HoeInzenden = LeesLetter("HoeInzenden", standaard.HoeInzenden);
        rec.HoeAkkoordKlant = LeesLetter("HoeAkkoordKlant", standaard.HoeAkkoordKlant);
        rec.HoeElektronisch = LeesLetter("HoeElektronisch", standaard.HoeElektronisch);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij lezen verzendinstellingen: \r\n") + FoutTekst(e));
        return false;
    }
}

// Each setting is written on its own, so a failure halfway leaves the earlier ones changed. The
// keys must stay equal to those in LeesVerzendInstellingen.
void SchrijfVerzendInstellingen(const TVerzendInstellingen& rec)
{
    try {
        SchrijfGetal("MetAanslag", rec.MetAanslag);
        SchrijfGetal("MetAanslagGB", rec.MetAanslagGB);
        SchrijfGetal("MetAanslagDE", rec.MetAanslagDE);
        SchrijfGetal("Vergrendelen", rec.Vergrendelen);
        SchrijfGetal("MetVerzendVerslag", rec.MetVerzendVerslag);
        SchrijfLetter("VVbestandsformaat", rec.VVbestandsformaat);
        SchrijfLetter("HoeBiljetPrint", rec.HoeBiljetPrint);
        SchrijfLetter("HoeSpecPrint", rec.HoeSpecPrint);
        SchrijfLetter("HoeJaarstukkenprint", rec.HoeJaarstukkenprint);
        SchrijfLetter("WachtOpAkkoord", rec.WachtOpAkkoord);
        SchrijfGetal("StatusWaarschuwingen", rec.StatusWaarschuwingen);
        SchrijfLetter("HoeInzenden", rec.HoeInzenden);
        SchrijfLetter("HoeElektronisch", rec.HoeElektronisch);
        SchrijfLetter("HoeAkkoordKlant", rec.HoeAkkoordKlant);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij schrijven verzendinstellingen: \r\n") + FoutTekst(e));
    }
}

// The last matching test wins, so with several flags set "n" goes before "e" and "e" before "d";
// with none set the result is "g".
QString AanslagTaalLetter(const TVerzendInstellingen& rec)
{
    QString letter = QStringLiteral("g");
    if (rec.MetAanslagDE == 1) letter = QStringLiteral("d");
    if (rec.MetAanslagGB == 1) letter = QStringLiteral("e");
    if (rec.MetAanslag == 1) letter = QStringLiteral("n");
    return letter;
}

// Sets at most one flag, so AanslagTaalLetter gives the same letter back. "g", or a letter not
// tested here, clears all three.
void ZetAanslagTaal(TVerzendInstellingen& rec, const QString& letter)
{
    rec.MetAanslag = letter == QLatin1String("n") ? 1 : 0;
    rec.MetAanslagGB = letter == QLatin1String("e") ? 1 : 0;
    rec.MetAanslagDE = letter == QLatin1String("d") ? 1 : 0;
}

// An empty result means that the combination is allowed.
QString VerzendInstellingenFout(const TVerzendInstellingen& rec)
{
    if (rec.MetVerzendVerslag == 0 && rec.WachtOpAkkoord == QLatin1String("a"))
        return QStringLiteral("Bij akkoordverklaring dient een verzendverslag gemaakt te worden");
    return {};
}

bool VerzendVerslagAlleenInDatabase()
{
    // Only "0" switches this off; an absent setting or some other text counts as on.
    return LeesInstelling(ProgrammaSectie(), kAlleenDatabase, QStringLiteral("1")).trimmed() != QLatin1String("0");
}

void ZetVerzendVerslagAlleenInDatabase(bool aan)
{
    SchrijfInstelling(ProgrammaSectie(), kAlleenDatabase, aan ? QStringLiteral("1") : QStringLiteral("0"));
}

void ZetVerzendVerslagMap(const QString& map)
{
    // With a main window the folder goes where the main window writes its
    // folder settings: into the central settings file as well when that one
    // is open and may be written, which is where the folder is read first.
    if (HoofdFormAanwezig() && HoofdFormDiensten().schrijfIniTekst) {
        try {
            HoofdFormDiensten().schrijfIniTekst(ProgrammaSectie(), QStringLiteral("Dir_Verzendverslag"), NaarUNCPad(map));
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
        // Returns after a failed write as well, so the direct route below is not tried as a second
        // attempt.
        return;
    }
    TTarvonikINI* ini = GeefIniBestand();
    try {
        WriteDirectory(*ini, ProgrammaSectie(), QStringLiteral("Dir_Verzendverslag"), NaarUNCPad(map));
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // Placed after the catch, so the ini object is also released when a reported write error
    // occurs.
    VrijIniBestand(ini);
}
