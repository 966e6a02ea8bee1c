/*
 * Reads, completes and stores the four stages of a dispute about a return: objection, appeal,
 * higher appeal and cassation, held in that order in an array. LeesBezwaarEnBeroep fills
 * data.Huidig and keeps a copy in data.Origineel. BergBezwaarEnBeroep compares the two and derives
 * from the difference the status lines, the assessment statuses, task 900, the client-year row and
 * the stage rows. BepaalStatus, AanslagStatusVanFase and UitspraakStatusVanFase work from a single
 * stage record, so old and new state can be judged by the same rules.
 */
#include "workflow/bezwaarberoep.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/datamodule.h"
#include "database/klantenlijst.h"
#include "database/rijhulp.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

namespace {

// Six weeks in days, used for the filing term and for the term after a ruling without a result.
constexpr int kTermijn = 42;

// The position is also the row in the status tables of BepaalStatus. An unknown code gives -1,
// which must be caught before it is used as an index.
int Index(int code)
{
    for (int i = 0; i < 4; ++i)
        if (kBezwaarFasen[size_t(i)] == code) return i;
    return -1;
}

bool Actief(const TTavBezwaarRec& f) { return f.BezwaarStatus == QLatin1String("j"); }

// An empty text gives 0, which BergBezwaarEnBeroep reads as "no deadline".
TDatumTijd Datum(const QString& ddmmyyyy) { return ddmmyyyy.isEmpty() ? 0 : TekstNaarDatumTijd(ddmmyyyy); }

// Opens the next stage from a ruling: its date becomes the new stage's date and its assessment the
// one contested there. Only empty fields are filled, so typed values stay and saving again changes
// nothing.
void NeemUitspraakOver(const TTavBezwaarRec& van, TTavBezwaarRec& naar)
{
    if (naar.Dagtekening.isEmpty()) naar.Dagtekening = van.DatumUitspraak;
    if (naar.AanslagID == 0) naar.AanslagID = van.AanslagUitsprID;
    if (naar.BezwaarStatus.isEmpty()) naar.BezwaarStatus = QStringLiteral("j");
}

// The client-year row takes the filing dates and the last status code.
void BijwerkenUitSchatVelden(TTavDataModule& dm, qint32 aangifteID, const std::array<TTavBezwaarRec, 4>& fasen,
                             int laatsteStatus)
{
    // A failure is reported here and not passed on, so the caller's remaining writes still go
    // ahead.
    try {
        TTavAangifteRec aangifte;
        if (!GetAangifteInfo(dm, aangifteID, aangifte)) return;
        if (aangifte.Periode != 40 && aangifte.Periode != 41) return;
        if (aangifte.BelastingMiddel != 1 && aangifte.BelastingMiddel != 4) return;
        const QString tabel = aangifte.BelastingMiddel == 4 && aangifte.Periode == 41 ? QStringLiteral("TavUitExtraJaar")
                                                                                    : QStringLiteral("TavUitSchatVelden");
        TTavAdoQuery rij(cursorsoort::Bewerkbaar);
        if (!SelectUitSchatVelden(dm, rij, aangifte.KlantID, tabel, aangifte.Jaar)) return;
        rij.Edit();
        // The filing dates are "ddmmyyyy" texts and go into the row as dates.
        // Setting them marks the data module changed; that mark belongs to
        // the caller's own work and stays as it was, also when the write fails.
        struct THoudMarkering {
            TTavDataModule& dm;
            // Initialised from dm, so it must stay declared after it.
            const bool gewijzigd = dm.IsGewijzigd;
            ~THoudMarkering() { dm.IsGewijzigd = gewijzigd; }
        } houd{dm};
        // A phase without a filing date is no date emptied by the user: a
        // value in the row that is no date stays as it is.
        const auto zetDatum = [&](const QString& veld, const QString& datum) {
            if (datum.trimmed().isEmpty() && !rij.IsNull(veld)) {
                try {
                    // Serves only as a test: it throws when the stored value is no date, and the
                    // field is then left alone. A readable date goes on and is replaced by the
                    // empty text.
                    GetDatumVeld(rij, veld);
                } catch (const ETavFout&) {
                    return;
                }
            }
            dm.ZetDatumVeldUitTekst(rij, veld, datum);
        };
        // Stages 0, 1 and 3 have a date column here; the status code can come from each of the
        // four.
        rijhulp::SchrijfRij(rij, [&] {
            zetDatum(QStringLiteral("BezwaarIn"), fasen[0].DatumIngediend);
            zetDatum(QStringLiteral("BeroepIn"), fasen[1].DatumIngediend);
            zetDatum(QStringLiteral("InCassatie"), fasen[3].DatumIngediend);
            rij.ZetVeld(QStringLiteral("BezwaarStatus"), laatsteStatus);
        });
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bijwerken uitschatvelden: ") + FoutTekst(e));
    }
}

}  // namespace

void LeesBezwaarEnBeroep(TTavDataModule& dm, qint32 aangifteID, TBezwaarEnBeroepData& data)
{
    data.Behandelaar = BepaalBehandelaar(dm, aangifteID, 900);
    for (int i = 0; i < 4; ++i) {
        TTavBezwaarRec& f = data.Huidig[size_t(i)];
        if (!GetBezwaarVanAangifte(dm, aangifteID, kBezwaarFasen[size_t(i)], f)) {
            // Clears what an earlier return may have left in the record. The stage code must be
            // set, or BepaalStatus cannot place the stage; result -1 stands for "no result yet".
            f = TTavBezwaarRec();
            f.AangifteID = aangifteID;
            f.BezwBerpCode = kBezwaarFasen[size_t(i)];
            f.ResultaatCode = -1;
        }
    }
    // The baseline for FaseGewijzigd: edits belong in Huidig only.
    data.Origineel = data.Huidig;
}

// Fills only empty fields of active stages. A Dagtekening of 01032021 gives IndienenVoor 12042021
// and, for a filed objection, UitspraakVoor 24052021; both terms count from the Dagtekening, not
// from the filing date.
void VulStandaardwaarden(TBezwaarEnBeroepData& data)
{
    for (TTavBezwaarRec& f : data.Huidig) {
        if (!Actief(f)) continue;
        if (f.GebruikerID == 0) f.GebruikerID = data.Behandelaar;
        if (f.IndienenVoor.isEmpty() && !f.Dagtekening.isEmpty())
            f.IndienenVoor = DatumPlusDagen(kTermijn, f.Dagtekening);
        if (f.BezwBerpCode == 60 && f.UitspraakVoor.isEmpty() && !f.Dagtekening.isEmpty() && !f.DatumIngediend.isEmpty())
            f.UitspraakVoor = DatumPlusWeken(12, f.Dagtekening);
    }
}

void VolgendeFase(std::array<TTavBezwaarRec, 4>& fasen)
{
    TTavBezwaarRec& bezwaar = fasen[0];
    TTavBezwaarRec& beroep = fasen[1];
    // Status "o" passes the objection over: the assessment moves to the appeal with its date and
    // deadline. Clearing the objection's AanslagID makes sure this happens once.
    if (bezwaar.BezwaarStatus == QLatin1String("o") && beroep.AanslagID == 0 && bezwaar.AanslagID != 0) {
        beroep.AanslagID = bezwaar.AanslagID;
        beroep.Dagtekening = bezwaar.Dagtekening;
        beroep.IndienenVoor = bezwaar.IndienenVoor;
        bezwaar.AanslagID = 0;
    }
    // Runs upwards, so a stage opened by one ruling is itself looked at in the next round. Result
    // 3 leads to the next stage; result 4 on the appeal goes straight to cassation. The last stage
    // has no successor and is left out.
    for (int i = 0; i < 3; ++i) {
        const TTavBezwaarRec& f = fasen[size_t(i)];
        if (!Actief(f) || f.DatumUitspraak.isEmpty()) continue;
        if (f.ResultaatCode == 3) NeemUitspraakOver(f, fasen[size_t(i + 1)]);
        if (i == 1 && f.ResultaatCode == 4) NeemUitspraakOver(f, fasen[3]);
    }
}

// The furthest event decides: ruling, then filing, then pro forma, then nothing yet. `dt` is the
// number of days a deadline is brought forward. Code 0 means the stage has no status to report, as
// with "n" or an empty BezwaarStatus.
TFaseStatus BepaalStatus(const TTavBezwaarRec& f, int dt, const QString& vandaag)
{
    TFaseStatus s;
    const int i = Index(f.BezwBerpCode);
    if (i < 0) return s;
    const auto voorTermijn = [&] {
        // With dt 7, a filing deadline of 12042021 becomes 05042021.
        return f.IndienenVoor.isEmpty() ? QString() : DatumPlusDagen(-dt, f.IndienenVoor);
    };
    if (f.BezwaarStatus == QLatin1String("j")) {
        if (!f.DatumUitspraak.isEmpty()) {
            // Rows are stages and columns results; column 0 serves a missing or unknown result. An
            // objection with result 1 gives 9210, with -1 it gives 9200. Results that do not occur
            // in a stage repeat column 0.
            static const int uitspraak[4][5] = {{9200, 9210, 9220, 9230, 9200},
                                                {9530, 9540, 9550, 9560, 9570},
                                                {9630, 9640, 9650, 9660, 9630},
                                                {9730, 9740, 9750, 9730, 9730}};
            const int r = f.ResultaatCode;
            s.Code = r >= 1 && r <= 4 ? uitspraak[i][r] : uitspraak[i][0];
            s.Datum = f.DatumUitspraak;
            // Without a result the term runs from the ruling and is shortened twice: with dt 7 it
            // is 28 days, so 01032021 gives 29032021.
            if (r <= 0) s.Termijn = DatumPlusDagen(kTermijn - 2 * dt, f.DatumUitspraak);
        } else if (!f.DatumIngediend.isEmpty()) {
            s.Code = std::array{9100, 9520, 9620, 9720}[size_t(i)];
            s.Datum = f.DatumIngediend;
            // Taken as it stands, without `dt`; when it is empty there is no deadline.
            s.Termijn = f.UitspraakVoor;
        } else if (!f.DatumProForma.isEmpty()) {
            s.Code = std::array{9050, 9510, 9610, 9710}[size_t(i)];
            s.Datum = f.DatumProForma;
            s.Termijn = voorTermijn();
        } else {
            s.Code = std::array{9000, 9500, 9600, 9700}[size_t(i)];
            s.Datum = vandaag;
            s.Termijn = voorTermijn();
        }
    } else if (f.BezwaarStatus == QLatin1String("i")) {
        s.Code = std::array{9290, 9590, 9690, 9790}[size_t(i)];
        s.Datum = vandaag;
    } else if (f.BezwaarStatus == QLatin1String("o") && i == 0) {
        // The same code as an objection ruling with result 3, since both lead to the appeal.
        s.Code = 9230;
        s.Datum = vandaag;
        s.Termijn = voorTermijn();
    }
    return s;
}

// The review status of the contested assessment; 0 means leave it alone. A ruling without a result
// gives 15, while result 2 gives 25 and a result that leads to a further stage gives 17.
int AanslagStatusVanFase(const TTavBezwaarRec& f)
{
    const QString& st = f.BezwaarStatus;
    if (st == QLatin1String("n") || st == QLatin1String("i")) return 20;
    if (st == QLatin1String("o")) return 0;
    if (st.isEmpty()) return 1;
    if (st != QLatin1String("j")) return 0;
    if (!f.DatumUitspraak.isEmpty()) {
        switch (f.ResultaatCode) {
        case 1: return 20;
        case 2: return 25;
        case 3:
        case 4: return 17;
        case 0:
        case -1: return 15;
        default: return 10;
        }
    }
    if (!f.DatumIngediend.isEmpty()) return 10;
    if (!f.DatumProForma.isEmpty()) return 9;
    return 7;
}

// The status of the assessment that came out of the ruling: 1 while it is undecided, 20 when
// result 1 or 2 ends the matter. Results above 2 give 0 and leave it as it is.
int UitspraakStatusVanFase(const TTavBezwaarRec& f)
{
    if (f.ResultaatCode <= 0 || !Actief(f)) return 1;
    if (f.ResultaatCode == 1 || f.ResultaatCode == 2) return 20;
    return 0;
}

// Statuses within one group count as equal, so a derived status does not overwrite a finer choice:
// a stored 3 stays when 1 is derived, and a stored 999 stays when 20 is derived.
bool GelijkwaardigeStatus(int a, int b)
{
    const auto in = [](int x, std::initializer_list<int> groep) { return std::find(groep.begin(), groep.end(), x) != groep.end(); };
    return a == b || (in(a, {1, 3, 5}) && in(b, {1, 3, 5})) || (in(a, {20, 25, 999}) && in(b, {20, 25, 999}));
}

void ZetAanslagStatus(TTavDataModule& dm, qint32 aanslagID, int status)
{
    TAanslagRec a;
    if (aanslagID == 0 || !GetAanslag(dm, aanslagID, a)) return;
    if (GelijkwaardigeStatus(a.WijktAf, status)) return;
    UpdateTabelIntOpID(QStringLiteral("TavAanslagen"), QStringLiteral("WijktAf"), status, aanslagID);
    // The linked electronic copy follows its assessment, and like it is skipped when the status is
    // equivalent.
    if (a.EkaID != 0) UpdateTabelIntOpID(QStringLiteral("TavEKA"), QStringLiteral("Status"), status, a.EkaID);
}

// The two dates decide which assessment is touched. A ruling with result 1 sets both to 20; with
// result 3 the contested one gets 17 and the other keeps its status.
void ZetAanslagStatussen(TTavDataModule& dm, const TTavBezwaarRec& f)
{
    if (!f.Dagtekening.isEmpty())
        if (const int s = AanslagStatusVanFase(f); s != 0) ZetAanslagStatus(dm, f.AanslagID, s);
    if (!f.DatumUitspraak.isEmpty())
        if (const int s = UitspraakStatusVanFase(f); s != 0) ZetAanslagStatus(dm, f.AanslagUitsprID, s);
}

// Decides whether a stage row is written at all, so a field left out of this list would not be
// saved when it is the only one changed.
bool FaseGewijzigd(const TTavBezwaarRec& a, const TTavBezwaarRec& b)
{
    return a.AangifteID != b.AangifteID || a.BezwBerpCode != b.BezwBerpCode || a.BezwaarStatus != b.BezwaarStatus ||
           a.GebruikerID != b.GebruikerID || a.AanslagID != b.AanslagID || a.AanslagUitsprID != b.AanslagUitsprID ||
           a.Dagtekening != b.Dagtekening || a.DatumProForma != b.DatumProForma || a.IndienenVoor != b.IndienenVoor ||
           a.DatumIngediend != b.DatumIngediend || a.UitspraakVoor != b.UitspraakVoor ||
           a.DatumUitspraak != b.DatumUitspraak || a.ResultaatCode != b.ResultaatCode ||
           a.ProFormaBezwaarID != b.ProFormaBezwaarID || a.BezwaarschriftID != b.BezwaarschriftID ||
           a.UitspraakID != b.UitspraakID || a.Notitie != b.Notitie;
}

void BergBezwaarEnBeroep(TTavDataModule& dm, qint32 aangifteID, TBezwaarEnBeroepData& data, int dt,
                         qint32 gebruikerID, const QString& vandaag)
{
    // Must come before the comparison, so that a deadline or handler filled in here counts as a
    // change and is stored.
    VulStandaardwaarden(data);
    bool gewijzigd = false;
    for (size_t i = 0; i < 4; ++i) gewijzigd = gewijzigd || FaseGewijzigd(data.Origineel[i], data.Huidig[i]);
    if (!gewijzigd) {
        // Even without changes the assessments are brought in line with their stages.
        for (const TTavBezwaarRec& f : data.Huidig) ZetAanslagStatussen(dm, f);
        return;
    }
    TTavTaakRec taak;
    if (!GetTaak(dm, aangifteID, 900, taak)) {
        taak = TTavTaakRec();
        taak.Nieuw = true;
        taak.AangifteID = aangifteID;
        taak.TaakCode = 900;
    }
    // Both are rebuilt from the active stages below. With no active stage left, the task drops out
    // of the workflow.
    taak.InWorkFlow = false;
    taak.PlanningsDatum.clear();
    rijhulp::InTransactie(dm, [&] {
        // Comes before the statuses are derived, so a stage opened by a ruling gets its own status
        // line and row in this same save.
        VolgendeFase(data.Huidig);
        bool regelToegevoegd = false;
        int laatsteStatus = 0;
        TDatumTijd vroegste = 0;
        qint32 toegewezen = 0;
        for (size_t i = 0; i < 4; ++i) {
            TTavBezwaarRec& f = data.Huidig[i];
            const TFaseStatus oud = BepaalStatus(data.Origineel[i], dt, vandaag);
            const TFaseStatus nieuw = BepaalStatus(f, dt, vandaag);
            // Only another status code gives a new line; a changed note or deadline alone does
            // not.
            if (nieuw.Code != 0 && oud.Code != nieuw.Code) {
                if (Actief(f)) {
                    // The task as it stands now: the line of an earlier stage
                    // has moved the return to task 900 already.
                    const int huidigeTaak = GetAangifteTaakCode(dm, aangifteID);
                    if (huidigeTaak == 700)
                        AddStatusregel(dm, aangifteID, 7400, vandaag, 0, QString());
                    else if (huidigeTaak == 800)
                        AddStatusregel(dm, aangifteID, 8400, vandaag, 0, QString());
                }
                // Each new line replaces the previous StatusID, so the task ends up pointing at
                // the line of the furthest changed stage. The note is cut to 255 characters.
                taak.StatusID = AddStatusregel(dm, aangifteID, static_cast<qint16>(nieuw.Code), nieuw.Datum,
                                               gebruikerID, f.Notitie.left(255));
                laatsteStatus = nieuw.Code;
                regelToegevoegd = true;
            }
            ZetAanslagStatussen(dm, f);
            if (Actief(f)) {
                taak.InWorkFlow = true;
                const TDatumTijd termijn = Datum(nieuw.Termijn);
                // The earliest deadline plans the task and its handler gets it: of 05042021 and
                // 29032021 the second wins. The comparison uses day counts, because "ddmmyyyy"
                // texts do not sort by date.
                if (termijn > 0 && (vroegste == 0 || termijn < vroegste)) {
                    vroegste = termijn;
                    taak.PlanningsDatum = nieuw.Termijn;
                    toegewezen = f.GebruikerID;
                }
                // Without any deadline the first active stage's handler is used; a later stage
                // that has one still takes over.
                if (toegewezen == 0) toegewezen = f.GebruikerID;
            }
        }
        // When no handler is found, the task keeps the one it had.
        if (toegewezen != 0) taak.ToegewezenAanID = toegewezen;
        BergTaak(dm, taak);
        if (regelToegevoegd) BijwerkenUitSchatVelden(dm, aangifteID, data.Huidig, laatsteStatus);
        // Compared again here, because VolgendeFase may have changed stages the user did not
        // touch.
        for (size_t i = 0; i < 4; ++i)
            if (FaseGewijzigd(data.Origineel[i], data.Huidig[i])) BergBezwaar(dm, data.Huidig[i]);
    });
    // Reached only when the transaction did not throw. After a failure the differences remain, so
    // the next save tries them again.
    data.Origineel = data.Huidig;
}
