#include "workflow/ekawaarschuwing.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/serverfouten.h"
#include "database/sqlbuilders.h"
#include "database/sqluitvoering.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/idstringlist.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <mutex>
#include <thread>

std::atomic<bool> NieuweEKAsGevonden{false};
std::atomic<bool> TermijnEKAsGevonden{false};
std::atomic<bool> EkaLijstBijStartTonen{true};

namespace {

const QString kSectie = QStringLiteral("EkaAlert");
// The objection term runs this many days from the assessment's date.
constexpr int kBezwaarTermijn = 42;

// One check: the two statements (empty when that alert is off), made on the
// caller's thread, and the connection they run on.
struct TControle {
    QString verbinding;
    int providerSoort = 0;
    bool nieuweEKAs = false;
    bool termijnbewaking = false;
    QString sqlNieuw;
    QString sqlTermijn;
};

struct TDraad {
    std::thread draad;
    ~TDraad()
    {
        if (draad.joinable()) draad.join();
    }
};

struct TStaat {
    bool geladen = false;
    TEkaAlertInstellingen instellingen;
    TEkaAlertDiensten diensten;
    // The busy flag and the error of the check, behind one lock.
    std::mutex sectie;
    bool bezig = false;
    bool fout = false;
    QString foutTekst;
    // The copies reported so far; only the check's thread touches them, and
    // one check runs at a time.
    TIDstringlist gezienNieuw;
    TIDstringlist gezienTermijn;
    // Only the caller's thread starts and joins the check.
    TDraad draad;
};

TStaat& Staat()
{
    static TStaat staat;
    return staat;
}

const TEkaAlertInstellingen& Instellingen()
{
    TStaat& s = Staat();
    if (!s.geladen) {
        TEkaAlertInstellingen nieuw;
        try {
            TEKAwarning::HaalInstellingen(nieuw);
            s.geladen = true;
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout in TEKAwarning.HaalInstellingen:\r\n") + FoutTekst(e));
        }
        s.instellingen = nieuw;
    }
    return s.instellingen;
}

void ZetBezig(bool bezig)
{
    std::lock_guard slot(Staat().sectie);
    Staat().bezig = bezig;
}

TDatumTijd VandaagDatum() { return QDateTimeNaarDatumTijd(QDateTime(QDate::currentDate(), QTime(0, 0))); }

// The statement of one alert: the copies of the chosen set that meet the
// condition.
QString MaakLijstSQL(const TEkaAlertInstellingen& inst, qint64 gebruikerID, const QString& conditie)
{
    QString van = QStringLiteral("TavEKA");
    QString extra;
    switch (inst.WelkeEKAs) {
    case 0:
        van = MaakJoin(QStringLiteral("TavEKA"), joinsoort::Inner, QStringLiteral("TavKlantenGebruikers"),
                       MaakAndConditie({QStringLiteral("(TavKlantenGebruikers.KlantID = TavEKA.KlantID)"),
                                        QStringLiteral("(TavKlantenGebruikers.GebruikerID = ") +
                                            QString::number(gebruikerID) + QLatin1Char(')'),
                                        QStringLiteral("(TavKlantenGebruikers.Relatie <> 'n')"),
                                        QStringLiteral("(TavKlantenGebruikers.Flag = 1)")}));
        break;
    case 1:
        // Written out so that an office without a number matches no copy,
        // where an empty value would drop the condition.
        extra = QStringLiteral("(TavEKA.BECONnr = '") + VerdubbelQuotes(inst.BECONnr) + QStringLiteral("')");
        break;
    default:
        break;
    }
    return QStringLiteral(" SELECT TavEKA.ID,TavEKA.Aanslagnummer,TavEKA.Trefnaam\r\n FROM ") + van +
           MaakWhere(MaakAndConditie({extra, conditie}));
}

QString OpenStatus()
{
    return MaakAndConditie({MaakIntOngelijk(QStringLiteral("TavEKA.Status"), 10),
                            MaakIntOngelijk(QStringLiteral("TavEKA.Status"), 20),
                            MaakIntOngelijk(QStringLiteral("TavEKA.Status"), 999)});
}

// A failure of the check's own connection: a server that cannot be reached
// is told in Dutch, as the data module tells it; any other error as it is.
QString ServerFout(const QString& tekst)
{
    const QString oorzaak = VerbindingsOorzaak(tekst);
    return oorzaak.isEmpty() ? tekst : oorzaak;
}

// Adds the rows not reported before to the list; true when any was added.
bool VulLijst(QSqlDatabase& db, int providerSoort, const QString& sql, TIDstringlist& gezien)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QString fout;
    if (!VoerUitOpVerbinding(db, query, sql, {}, providerSoort, false, fout)) throw ETavFout(ServerFout(fout));
    bool toegevoegd = false;
    while (query.next()) {
        const qint32 id = query.value(0).toInt();
        if (gezien.IndexVanID(id) >= 0) continue;
        gezien.AddID((query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString()).trimmed(), id);
        toegevoegd = true;
    }
    return toegevoegd;
}

// A flag that is already set is not checked again; an alert that is off
// clears its flag.
void Controleer(const TControle& c, QSqlDatabase& db)
{
    TStaat& s = Staat();
    if (!c.nieuweEKAs) NieuweEKAsGevonden = false;
    else if (!NieuweEKAsGevonden) NieuweEKAsGevonden = VulLijst(db, c.providerSoort, c.sqlNieuw, s.gezienNieuw);
    if (!c.termijnbewaking) TermijnEKAsGevonden = false;
    else if (!TermijnEKAsGevonden) TermijnEKAsGevonden = VulLijst(db, c.providerSoort, c.sqlTermijn, s.gezienTermijn);
}

// The thread's body. Its error is kept for the frame's next tick.
void Execute(const TControle& c)
{
    const QString naam = c.verbinding + QStringLiteral("_ekaalert");
    try {
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(c.verbinding, naam);
            if (!db.open()) throw ETavFout(ServerFout(SqlFoutTekst(db.lastError())));
            Controleer(c, db);
            db.close();
        }
    } catch (const std::exception& e) {
        std::lock_guard slot(Staat().sectie);
        Staat().fout = true;
        Staat().foutTekst = FoutTekst(e);
    }
    QSqlDatabase::removeDatabase(naam);
    ZetBezig(false);
}

}  // namespace

TEkaAlertDiensten& EkaAlertDiensten() { return Staat().diensten; }

void TEKAwarning::HerlaadInstellingen() { Staat().geladen = false; }
bool TEKAwarning::InstellingenGeladen() { return Staat().geladen; }
void TEKAwarning::ZetInstellingenGeladen() { Staat().geladen = true; }

bool TEKAwarning::GetNieuweEKAs() { return Instellingen().NieuweEKAs; }
bool TEKAwarning::GetTermijnbewaking() { return Instellingen().Termijnbewaking; }
bool TEKAwarning::GetShowEKAbijStart() { return Instellingen().ShowEKAbijStart; }
int TEKAwarning::GetDagenTermijn() { return Instellingen().DagenTermijn; }
int TEKAwarning::GetWelkeEKAs() { return Instellingen().WelkeEKAs; }
QString TEKAwarning::GetBeconNr() { return Instellingen().BECONnr; }
bool TEKAwarning::HeeftEKArechten() { return Instellingen().HeeftRechten; }

void TEKAwarning::HaalInstellingen(TEkaAlertInstellingen& inst)
{
    inst.NieuweEKAs = false;
    inst.Termijnbewaking = false;
    inst.DagenTermijn = 10;
    inst.WelkeEKAs = 0;
    inst.HeeftRechten = false;
    inst.BECONnr.clear();
    const TEkaAlertDiensten& d = Staat().diensten;
    TTavDataModule* dm = GetDataModule();
    if (d.dorlinAanwezig && d.dorlinAanwezig() && GetEKArechten()) {
        inst.HeeftRechten = true;
        // A central section rules alone: keys it lacks take their defaults,
        // not the user's values.
        TTavIniFile* ini = HoofdFormAanwezig() && HoofdFormDiensten().netwerkIni ? HoofdFormDiensten().netwerkIni() : nullptr;
        if (!ini || !ini->SectionExists(kSectie))
            ini = d.gebruikerInstellingen ? d.gebruikerInstellingen() : nullptr;
        if (ini) {
            inst.NieuweEKAs = ini->ReadBool(kSectie, QStringLiteral("NieuweEKAs"), false);
            inst.Termijnbewaking = ini->ReadBool(kSectie, QStringLiteral("Termijnbewaking"), false);
            inst.ShowEKAbijStart = ini->ReadBool(kSectie, QStringLiteral("ShowEKAbijStart"), true);
            inst.DagenTermijn = ini->ReadInteger(kSectie, QStringLiteral("DagenTermijn"), 10);
            inst.WelkeEKAs = ini->ReadInteger(kSectie, QStringLiteral("WelkeEKAs"), 0);
        }
        if (dm) inst.BECONnr = GetKantoorBECONnr(ModuleStaat(*dm).HuidigeGebruiker.KantoorID);
    }
    // Under the client-list filter only the user's own clients count.
    if (AutoFilterActief()) inst.WelkeEKAs = 0;
}

bool GetEKArechten()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return false;
    try {
        if (!IsBeveiligdeDatabase(*dm)) return true;
        const TTavGebruikerRec& gebruiker = ModuleStaat(*dm).HuidigeGebruiker;
        const QString tabel = GetKantoorEKAblobTabel(gebruiker.KantoorID);
        if (!tabel.isEmpty()) return HeeftRechtOpDocumentgroep(*dm, tabel);
        if (!KantoorBestaat(*dm, gebruiker.KantoorID))
            throw ETavFout(QStringLiteral("Geen kantoor gevonden bij gebruiker ") + gebruiker.Gebruikersnaam);
        FoutMelding(QStringLiteral("Geen documentgroep EKA's opgegeven voor kantoor ") + GetKantoornaam(gebruiker.KantoorID) +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Laat de beheerder van de database bij dit kantoor een documentgroep EKA's opgeven "
                                   "(kolom EKAblobTabel van de tabel TavKantoren, bijvoorbeeld TavB_kantoor)"));
        return false;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in GetEKArechten: \r\n") + FoutTekst(e));
        return false;
    }
}

void StartEKAwarning()
{
    TStaat& s = Staat();
    {
        std::lock_guard slot(s.sectie);
        if (s.bezig) return;
    }
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) return;
    const TEkaAlertInstellingen& inst = Instellingen();
    TControle c;
    c.verbinding = dm->VerbindingsNaam();
    c.providerSoort = dm->ProviderSoort();
    c.nieuweEKAs = inst.NieuweEKAs;
    c.termijnbewaking = inst.Termijnbewaking;
    const qint64 gebruiker = ModuleStaat(*dm).HuidigeGebruiker.ID;
    const TDatumTijd vandaag = VandaagDatum();
    const QString binnenTermijn = MaakDatumGroter(QStringLiteral("TavEKA.Dagtekening"), vandaag - kBezwaarTermijn);
    c.sqlNieuw = MaakLijstSQL(inst, gebruiker,
                              MaakAndConditie({MaakBoolConditie(QStringLiteral("TavEKA.Gelezen"), false), OpenStatus(),
                                               binnenTermijn}));
    c.sqlTermijn = MaakLijstSQL(
        inst, gebruiker,
        MaakAndConditie({OpenStatus(),
                         MaakDatumKleiner(QStringLiteral("TavEKA.Dagtekening"),
                                          vandaag + inst.DagenTermijn - kBezwaarTermijn),
                         binnenTermijn}));
    // The previous thread has left its body (it is not busy): joining it only
    // collects it.
    if (s.draad.draad.joinable()) s.draad.draad.join();
    ZetBezig(true);
    s.draad.draad = std::thread(Execute, std::move(c));
}

bool EKAwarningBezig()
{
    std::lock_guard slot(Staat().sectie);
    return Staat().bezig;
}

bool EKAwarningFout(QString& tekst)
{
    TStaat& s = Staat();
    std::lock_guard slot(s.sectie);
    tekst = s.foutTekst;
    const bool fout = s.fout;
    s.fout = false;
    return fout;
}

void WachtOpEKAwarning()
{
    TStaat& s = Staat();
    if (s.draad.draad.joinable()) s.draad.draad.join();
}

void ResetEKAwarning()
{
    WachtOpEKAwarning();
    TStaat& s = Staat();
    s.geladen = false;
    s.instellingen = TEkaAlertInstellingen();
    s.gezienNieuw.Clear();
    s.gezienTermijn.Clear();
    {
        std::lock_guard slot(s.sectie);
        s.fout = false;
        s.foutTekst.clear();
    }
    NieuweEKAsGevonden = false;
    TermijnEKAsGevonden = false;
    EkaLijstBijStartTonen = true;
}
