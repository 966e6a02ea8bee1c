// Personal client lists, who handles a return, the current year, undoing a
// migration, and the notes on the pages of a return.
#include "database/klantenlijst.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/kantoren.h"
#include "database/modulestaat.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/belastingjaar.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QList>

#include <vector>

namespace {

const QString kKlantenGebruikers = QStringLiteral("TavKlantenGebruikers");
const QString kNotitie = QStringLiteral("TavNotitie");

using rijhulp::Int;

// A NULL column comes back as an empty string, so callers can compare letters and texts without a
// separate null check.
QString Tekst(const TTavDataSetBasis& data, const char* veld)
{
    const QVariant w = data.Waarde(QLatin1String(veld));
    return w.isNull() ? QString() : w.toString();
}

// Matches rows where the user fills one of the three handler columns. The outer parentheses keep
// the ORs together once MaakAndConditie joins this with a year or client condition; without them
// the AND would bind to the last column alone.
QString Gebruikersconditie(const QString& tabel, qint32 gebruikerID)
{
    const QString g = QString::number(gebruikerID);
    return QStringLiteral("(") + tabel + QStringLiteral(".AccordantID = ") + g + QStringLiteral(" OR ") + tabel +
           QStringLiteral(".AssistentID = ") + g + QStringLiteral(" OR ") + tabel + QStringLiteral(".Assistent2ID = ") +
           g + QStringLiteral(")");
}

// The first user of accordant, assistant and second assistant that is set.
qint32 EersteGebruiker(qint32 accordant, qint32 assistent, qint32 assistent2)
{
    // Gives 0 when none of the three is set, which BepaalBehandelaar takes as "look further". For
    // example (0, 12, 7) gives 12.
    return accordant != 0 ? accordant : assistent != 0 ? assistent : assistent2;
}

}  // namespace

// ---- client-user rows ----

bool SelectKlantGebruiker(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, bool ookInactief, qint32 gebruikerID)
{
    // MaakIntGelijk leaves out a condition on 0, so a missing number would widen the query to rows
    // of other clients or users.
    if (klantID == 0 || gebruikerID == 0)
        return false;
    // The caller owns the query and may have used it before, so it is closed first. Table and key
    // columns are set here because KoppelKlantenGebruikers writes through this same query
    // afterwards.
    query.Close();
    query.ZetTabel(kKlantenGebruikers);
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("GebruikerID")});
    // With ookInactief the third condition is empty, so rows with Flag 0 are found too; without it
    // only active rows count.
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavKlantenGebruikers") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID),
                                             ookInactief ? QString() : QStringLiteral("(Flag = 1)")})));
    // On true the query stays open on the row found, ready for the caller to read or edit.
    return !query.Eof();
}

// A client is in the list when it has an active row whose letter is not "n";
// MaakJoinKlantenGebruiker expresses the same rule in SQL for whole queries.
bool KlantInLijstGebruiker(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // The column compares without case; the letter "n" is meant exactly.
    return SelectKlantGebruiker(dm, query, klantID, false, gebruikerID) &&
           Tekst(query, "Relatie") != QLatin1String("n");
}

bool DocumentInLijstGebruiker(TTavDataModule&, qint64 documentID, qint32 gebruikerID)
{
    // The active links of the document to its clients, and those of them to
    // a client of the user's list (as the open dialog joins them).
    const QString koppeling = MaakAndConditie({MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.DocumentID"), documentID),
                                               MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.Flag"), 1)});
    // First counts the document's active links to whichever client, without looking at the user,
    // to tell "linked to nobody" apart from "linked to clients outside the list".
    TTavDataSet alle(cursorsoort::Vooruit, QStringLiteral(" SELECT COUNT(*) AS Aantal\r\n FROM TavKlantenDocumenten") +
                                              MaakWhere(koppeling));
    // A document without active client links belongs to no one's list in particular and therefore
    // counts as in the list of every user.
    if (alle.Eof() || GetIntVeld(alle, QStringLiteral("Aantal")) == 0)
        return true;
    // The user's list join is extended with the document links, so a link survives only if its
    // client is in the list. One such link is enough: a document of clients 5 and 8 counts for a
    // user who has only 8.
    const QString bron = MaakJoin(MaakJoinKlantenGebruiker(gebruikerID), joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                                  QStringLiteral("TavKlanten.ID = TavKlantenDocumenten.KlantID"));
    TTavDataSet eigen(cursorsoort::Vooruit, QStringLiteral(" SELECT COUNT(*) AS Aantal\r\n FROM ") + bron + MaakWhere(koppeling));
    return !eigen.Eof() && GetIntVeld(eigen, QStringLiteral("Aantal")) > 0;
}

// Returns a FROM source, not a complete query; callers add their own joins and WHERE. The user
// number must not be 0, because that condition would then be left out and the join would take the
// rows of all users.
QString MaakJoinKlantenGebruiker(qint32 gebruikerID)
{
    return MaakJoin(QStringLiteral("TavKlanten"), joinsoort::Inner, kKlantenGebruikers,
                    MaakAndConditie({QStringLiteral("TavKlantenGebruikers.KlantID = TavKlanten.ID"),
                                     MaakIntGelijk(QStringLiteral("TavKlantenGebruikers.GebruikerID"), gebruikerID),
                                     QStringLiteral("TavKlantenGebruikers.Relatie <> 'n'"),
                                     QStringLiteral("TavKlantenGebruikers.Flag = 1")}));
}

// Gives the client the wanted letter in the user's list, creating the row or reusing the existing
// one. The letter "x" is not stored here but removes the row.
void KoppelKlantenGebruikers(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID, const QString& relatie)
{
    if (klantID == 0)
        throw ETavFout(QStringLiteral("KoppelKlantenGebruikers: KlantID = 0"));
    if (gebruikerID == 0)
        throw ETavFout(QStringLiteral("KoppelKlantenGebruikers: GebruikerID = 0"));
    if (relatie == QLatin1String("x")) {
        OntkoppelKlantGebruiker(dm, klantID, gebruikerID);
        return;
    }
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // Inactive rows are searched as well, so a row that BijwerkenKlantenlijst set to Flag 0 is
    // revived instead of a second row being added for the same client and user.
    const bool nieuw = !SelectKlantGebruiker(dm, query, klantID, true, gebruikerID);
    BereidRijVoor(dm, nieuw, query, kKlantenGebruikers);
    rijhulp::SchrijfRij(query, [&] {
        // The key columns are filled only on a new row; an existing row was found by these same
        // values.
        if (nieuw) {
            query.ZetVeld(QStringLiteral("KlantID"), klantID);
            query.ZetVeld(QStringLiteral("GebruikerID"), gebruikerID);
        }
        query.ZetVeld(QStringLiteral("Relatie"), rijhulp::NietNull(relatie));
        query.ZetVeld(QStringLiteral("Flag"), 1);
    });
}

// Deletes the row itself, whereas BijwerkenKlantenlijst only marks rows with Flag 0 and "x". If
// the user still handles the client, the next rebuild finds no row and inserts it again with "a";
// a row with "n" would have kept it out.
bool OntkoppelKlantGebruiker(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID)
{
    // A condition on 0 would be left out and remove every row of the user,
    // of the client, or of the table.
    if (klantID == 0)
        throw ETavFout(QStringLiteral("OntkoppelKlantGebruiker: KlantID = 0"));
    if (gebruikerID == 0)
        throw ETavFout(QStringLiteral("OntkoppelKlantGebruiker: GebruikerID = 0"));
    return dm.ExecSQL(QStringLiteral("DELETE FROM TavKlantenGebruikers") +
                          MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                     MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID)})),
                      true);
}

// Brings the stored list in line with the clients the user handles. Both sets are read in order of
// KlantID and merged in one pass: missing rows are inserted at once, changes to existing rows are
// collected and written afterwards. Errors are reported and not passed on to the caller.
void BijwerkenKlantenlijst(TTavDataModule& dm, qint32 gebruikerID)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // The flag lives in the state of the data module, so a nested call during a rebuild returns at
    // once instead of starting a second merge.
    if (staat.KlantenlijstBezig)
        return;
    staat.KlantenlijstBezig = true;
    try {
        // The 5 matches the number of Stap calls below; keep the two equal when a step is added or
        // removed.
        voortgang::TBereik bereik(QStringLiteral("Aanmaken persoonlijke persoonlijke klantenlijst"), 5);
        const int jaar = GetHuidigJaar(dm);
        // Without a usable year nothing is changed, and KlantenlijstBijgewerkt is not set by this
        // run.
        if (jaar > 0) {
            const QString u = QString::number(gebruikerID);
            // For current year 2024 this gives "(Jaar = 2024 OR Jaar = 2023)". The parentheses are
            // needed because it is joined with AND.
            const QString jaren = QStringLiteral("(Jaar = ") + QString::number(jaar) + QStringLiteral(" OR Jaar = ") +
                                  QString::number(jaar - 1) + QStringLiteral(")");
            // A: the clients the user handles this or last year.
            TTavDataSet a(cursorsoort::Statisch,
                          QStringLiteral(" SELECT DISTINCT KlantID FROM TavUitSchatVelden") +
                              MaakWhere(MaakAndConditie({Gebruikersconditie(QStringLiteral("TavUitSchatVelden"), gebruikerID), jaren})) +
                              QStringLiteral(" UNION SELECT DISTINCT KlantID FROM TavBtwJaar") +
                              MaakWhere(MaakAndConditie({Gebruikersconditie(QStringLiteral("TavBtwJaar"), gebruikerID), jaren})) +
                              MaakOrderBy(QStringLiteral("KlantID")));
            voortgang::Stap();
            // B: the user's rows; a row with Flag 0 counts as "x".
            TTavDataSet b(cursorsoort::Statisch,
                          QStringLiteral(" SELECT KlantID, Relatie, Flag\r\n FROM TavKlantenGebruikers") +
                              MaakWhere(MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID)) +
                              MaakOrderBy(QStringLiteral("KlantID")));
            voortgang::Stap();
            QList<qint64> activeren;
            QList<qint64> schrappen;
            // Reads the row on which b stands at the moment of the call, so it must be called
            // before b.Next().
            const auto letterB = [&] {
                return Int(b, "Flag") == 0 ? QStringLiteral("x") : Tekst(b, "Relatie");
            };
            // The merge depends on both queries being sorted by KlantID. With A = 3, 5, 8 and B =
            // 5 "x", 7 "a", 9 "j": 3 is inserted, 5 is activated, 7 is struck, 8 is inserted and 9
            // stays as it is.
            while (!a.Eof() || !b.Eof()) {
                // The 0 for an exhausted set is only a filler: each branch tests Eof before it
                // relies on the number.
                const qint32 ka = a.Eof() ? 0 : Int(a, "KlantID");
                const qint32 kb = b.Eof() ? 0 : Int(b, "KlantID");
                if (!a.Eof() && !b.Eof() && ka == kb) {
                    const QString l = letterB();
                    // A handled client with "j" or "x" becomes "a". A row with "a" is already
                    // right, and "n" is left alone so that the client stays out of the list.
                    if (l == QLatin1String("j") || l == QLatin1String("x"))
                        activeren << ka;
                    a.Next();
                    b.Next();
                } else if (!a.Eof() && (b.Eof() || ka < kb)) {
                    dm.ExecSQL(QStringLiteral("INSERT INTO TavKlantenGebruikers (KlantID,GebruikerID,Relatie,Flag)  VALUES (") +
                                   QString::number(ka) + QLatin1Char(',') + u + QStringLiteral(",'a',1)"),
                               true);
                    a.Next();
                } else {
                    // The user does not handle this client. Rows with "a" or "n" are struck; "j"
                    // keeps the client in the list, and "x" is already out.
                    const QString l = letterB();
                    if (l == QLatin1String("n") || l == QLatin1String("a"))
                        schrappen << kb;
                    b.Next();
                }
            }
            voortgang::Stap();
            const QString gebruiker = MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID);
            // An empty list is skipped, so the update never runs without client numbers to limit
            // it. The same holds for the rows to strike below.
            if (!activeren.isEmpty())
                UpdateTabel(kKlantenGebruikers, QStringLiteral("Flag = 1, Relatie = 'a'"),
                            MaakAndConditie({gebruiker, MaakInConditieInts(QStringLiteral("KlantID"), activeren)}));
            voortgang::Stap();
            if (!schrappen.isEmpty())
                UpdateTabel(kKlantenGebruikers, QStringLiteral("Flag = 0, Relatie = 'x'"),
                            MaakAndConditie({gebruiker, MaakInConditieInts(QStringLiteral("KlantID"), schrappen)}));
            // The request for a rebuild is withdrawn only after the updates have run. If one of
            // them throws, this line is skipped and the request remains.
            ZetBijwerkenNodig(dm, gebruikerID, false);
            voortgang::Stap();
            staat.KlantenlijstBijgewerkt = true;
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bijwerken klantenlijst: \r\n") + QString::fromUtf8(e.what()));
    }
    // Reached after a failure too, since the catch above does not rethrow; otherwise one error
    // would block every later rebuild on this data module.
    staat.KlantenlijstBezig = false;
}

// True when the list was rebuilt through this data module and the user's row does not ask for
// another rebuild.
bool KlantenlijstActueel(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    if (!staat.KlantenlijstBijgewerkt)
        return false;
    // A missing user row (or a NULL flag) asks for no rebuild.
    const qint64 gebruiker = staat.HuidigeGebruiker.ID;
    if (gebruiker == 0)
        return true;
    // Read from the database at each call, not cached, so a request set elsewhere in the meantime
    // is noticed.
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT BijwerkenNodig\r\n FROM TavGebruikers") +
                                             MaakWhere(MaakIntGelijk(QStringLiteral("ID"), gebruiker)));
    if (rij.Eof())
        return true;
    const QVariant w = rij.Waarde(QStringLiteral("BijwerkenNodig"));
    return w.isNull() || !w.toBool();
}

// Looks only in TavUitSchatVelden; handling a client through TavBtwJaar does not count here.
// Client and year must not be 0, as those conditions would then be left out. An error is reported
// and answered with false.
bool IsAssistentOfAccordant(qint32 klantID, qint32 jaar, qint32 gebruikerID)
{
    try {
        TTavDataSet rij(cursorsoort::Vooruit,
                        QStringLiteral(" SELECT KlantID\r\n FROM TavUitSchatVelden") +
                            MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                       MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                                       Gebruikersconditie(QStringLiteral("TavUitSchatVelden"), gebruikerID)})));
        return !rij.Eof();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in IsAssistentOfAccordant:\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

// ---- who handles a return ----

bool GetTaakToegewezenAan(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, qint32& gebruikerID)
{
    // Cleared first, so the caller gets 0 and not an old value when the task does not exist.
    gebruikerID = 0;
    TTavTaakRec taak;
    if (!GetTaak(dm, aangifteID, taakCode, taak))
        return false;
    gebruikerID = taak.ToegewezenAanID;
    // False can go together with a filled gebruikerID: the task exists but is not in the workflow.
    // Callers must test the result before using the number.
    return taak.InWorkFlow;
}

// Searches in fixed order: the task itself, the year row of the client, the tasks 400, 900 and 300
// of the same return, and finally the current user.
qint32 BepaalBehandelaar(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode)
{
    qint32 gebruiker = 0;
    if (GetTaakToegewezenAan(dm, aangifteID, taakCode, gebruiker))
        return gebruiker;
    // The failed call may have left the user of a task outside the workflow, which must not count
    // as an answer.
    gebruiker = 0;
    TTavAangifteRec aangifte;
    if (GetAangifteInfo(dm, aangifteID, aangifte)) {
        const qint32 soort = aangifte.BelastingMiddel;
        // Kinds 1, 4 and 6 have a year row here only for periods 40 and 41. Kind 4 with period 41
        // reads TavUitExtraJaar; the other combinations read TavUitSchatVelden.
        if ((soort == 1 || soort == 4 || soort == 6) && (aangifte.Periode == 40 || aangifte.Periode == 41)) {
            const QString tabel = soort == 4 && aangifte.Periode == 41 ? QStringLiteral("TavUitExtraJaar")
                                                                        : QStringLiteral("TavUitSchatVelden");
            TTavAdoQuery query(cursorsoort::Vooruit);
            if (SelectUitSchatVelden(dm, query, aangifte.KlantID, tabel, aangifte.Jaar))
                gebruiker = EersteGebruiker(Int(query, "AccordantID"), Int(query, "AssistentID"),
                                            Int(query, "Assistent2ID"));
        } else if (soort == 3 || soort == 5) {
            // These kinds keep their handlers per sub-number, so two sub-companies of one client
            // can have different handlers in the same year.
            TTavBtwJaarRec btw;
            if (GetBtwJaar(dm, aangifte.KlantID, aangifte.Jaar, aangifte.SubNummer, btw))
                gebruiker = EersteGebruiker(btw.AccordantID, btw.AssistentID, btw.Assistent2ID);
        }
    }
    if (gebruiker != 0)
        return gebruiker;
    // The order matters: the first of these tasks that is in the workflow decides, even if a later
    // one is assigned as well.
    for (const qint32 taak : {400, 900, 300}) {
        qint32 toegewezen = 0;
        if (GetTaakToegewezenAan(dm, aangifteID, taak, toegewezen))
            return toegewezen;
    }
    return static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID);
}

// ---- current year and migration ----

int GetHuidigJaar(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // A negative cache means "not determined yet". It is set to 0 before the query, so an
    // exception still leads to the fallback below, and a year once found is returned without a new
    // query.
    if (staat.HuidigJaarCache < 0) {
        staat.HuidigJaarCache = 0;
        try {
            TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT  MAX(Jaar) as Result \r\n FROM TavSoortDocumenten") +
                                                     MaakWhere(QStringLiteral("Code LIKE 'Dorlin%'")));
            // MAX over no rows still returns one row, holding NULL, so Eof alone does not show
            // that nothing was found. A highest year of 2025 gives current year 2024.
            if (!rij.Eof() && !rij.IsNull(QStringLiteral("Result")))
                staat.HuidigJaarCache = Int(rij, "Result") - 1;
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout in GetHuidigJaar: ") + QString::fromUtf8(e.what()));
        }
        // This program registers no "Dorlin" kind: its own kind carries the
        // year after the tax year (as those do), so the current year is the
        // tax year.
        if (staat.HuidigJaarCache <= 0)
            staat.HuidigJaarCache = Belastingjaar().Jaar;
    }
    return staat.HuidigJaarCache;
}

bool MaakMigratieOngedaan(TTavDataModule& dm, qint32 migratieID, qint32 documentID)
{
    // With neither number there is nothing to undo, and false says so. Otherwise the result is
    // true or an exception, never a silent failure.
    if (migratieID == 0 && documentID == 0)
        return false;
    // Setting the document's Flag back to 1 and deleting the migration row belong together. A
    // failing step throws, so that the transaction does not end with only one of them done.
    rijhulp::InTransactie(dm, [&] {
        // Only a negative result is an error; 0 passes.
        if (documentID != 0 && UpdateTabelIntOpID(QStringLiteral("TavDocumenten"), QStringLiteral("Flag"), 1, documentID) < 0)
            throw ETavFout(dm.LaatsteFout());
        if (migratieID != 0 &&
            !dm.ExecSQL(QStringLiteral("DELETE FROM TavMigratie") + MaakWhere(MaakIntGelijk(QStringLiteral("ID"), migratieID)),
                        true))
            throw ETavFout(QStringLiteral("MaakMigratieOngedaan: migratieregel ") + QString::number(migratieID) +
                           QStringLiteral(" niet verwijderd"));
    });
    return true;
}

// ---- notes ----

bool MaakNotitieSleutel(QString& tekst)
{
    // Cuts the text down to its leading characters below 128, at most 50, and trims blanks.
    // Copying stops at the first other character instead of skipping it: "Café bon" becomes "Caf"
    // and the result is false, because the key no longer equals the text.
    QString sleutel;
    for (const QChar c : tekst) {
        if (sleutel.size() >= 50 || c.unicode() >= 128)
            break;
        sleutel += c;
    }
    sleutel = sleutel.trimmed();
    const bool gelijk = sleutel == tekst;
    tekst = sleutel;
    return gelijk;
}

bool SelectNotities(TTavDataModule&, TTavAdoQuery& query, qint32 aangifteID, qint32 kenmerk, const QString& pagina,
                    const QString& subForm)
{
    // A note always belongs to a return; with 0 the condition would be left out and notes of other
    // returns would match.
    if (aangifteID == 0)
        return false;
    // Copies, because MaakNotitieSleutel changes its argument.
    QString s = subForm;
    QString p = pagina;
    // Both keys are normalised, also when the first is not exact.
    const bool subFormGelijk = MaakNotitieSleutel(s);
    const bool paginaGelijk = MaakNotitieSleutel(p);
    const bool gelijk = subFormGelijk && paginaGelijk;
    // Written out by hand because 0 is a valid Kenmerk here; MaakIntGelijk would leave the
    // condition out and match notes with another Kenmerk.
    const QString kenmerkConditie = QStringLiteral("(TavNotitie.Kenmerk = ") + QString::number(kenmerk) + QStringLiteral(")");
    QString conditie;
    // Equality is used only if both keys came through unchanged. One shortened key switches both
    // comparisons to LIKE, since the shortened form need not equal the stored name.
    if (gelijk)
        conditie = MaakAndConditie({MaakIntGelijk(QStringLiteral("TavNotitie.AangifteID"), aangifteID),
                                    MaakStrGelijk(QStringLiteral("TavNotitie.SubForm"), s, true),
                                    MaakStrGelijk(QStringLiteral("TavNotitie.Pagina"), p, true), kenmerkConditie});
    else
        conditie = MaakAndConditie({MaakIntGelijk(QStringLiteral("TavNotitie.AangifteID"), aangifteID),
                                    MaakLikeConditie(QStringLiteral("TavNotitie.SubForm"), s),
                                    MaakLikeConditie(QStringLiteral("TavNotitie.Pagina"), p), kenmerkConditie});
    query.Close();
    query.ZetTabel(kNotitie);
    query.ZetSleutelVelden({QStringLiteral("AangifteID"), QStringLiteral("SubForm"), QStringLiteral("Pagina"),
                            QStringLiteral("Kenmerk")});
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavNotitie") + MaakWhere(conditie));
    return !query.Eof();
}

bool NotitieBestaat(TTavDataModule& dm, qint32 aangifteID, const QString& subForm, qint32 kenmerk,
                    const QString& pagina)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // SelectNotities takes pagina before subForm, the reverse of this function. Both are strings,
    // so the compiler does not notice a swap.
    return SelectNotities(dm, query, aangifteID, kenmerk, pagina, subForm);
}

void LeesNotitieRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavNotitieRec& rec)
{
    // Starts from an empty record so that nothing of an earlier note remains. The query must stand
    // on a row, as after a SelectNotities that returned true.
    rec = TTavNotitieRec();
    rec.AangifteID = Int(query, "AangifteID");
    rec.SubForm = Tekst(query, "SubForm");
    rec.Pagina = Tekst(query, "Pagina");
    rec.Kenmerk = Int(query, "Kenmerk");
    rec.Titel = Tekst(query, "Titel");
    rec.DatumDeadline = GetDatumVeldOfWaarde(query, QStringLiteral("DatumDeadline"));
    rec.Tekst = dm.GetMemoVeld(query, QStringLiteral("Tekst"));
    rec.Severity = Int(query, "Severity");
    rec.DatumMutatie = rijhulp::DatumTijd(query, QStringLiteral("DatumMutatie"));
    rec.DatumInvoer = rijhulp::DatumTijd(query, QStringLiteral("DatumInvoer"));
    rec.Nieuw = false;
}

void BergNotitie(TTavDataModule& dm, TTavNotitieRec& rec)
{
    // Cut before the checks and the lookup, so that the search and the new row use the same keys.
    // The caller's record is changed as well.
    rec.SubForm = rec.SubForm.left(50);
    rec.Pagina = rec.Pagina.left(50);
    if (rec.AangifteID == 0)
        throw ETavFout(QStringLiteral("BergNotitie: aangifteID = 0"));
    if (rec.SubForm.isEmpty())
        throw ETavFout(QStringLiteral("BergNotitie: naam Subform ontbreekt"));
    if (rec.Pagina.isEmpty())
        throw ETavFout(QStringLiteral("BergNotitie: naam Pagina ontbreekt"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // The database decides whether the note is new; the value the caller left in Nieuw is
    // overwritten.
    rec.Nieuw = !SelectNotities(dm, query, rec.AangifteID, rec.Kenmerk, rec.Pagina, rec.SubForm);
    BereidRijVoor(dm, rec.Nieuw, query, kNotitie);
    rijhulp::SchrijfRij(query, [&] {
        // An existing row keeps its stored keys, also when it was found through LIKE and its names
        // differ from those in the record.
        if (rec.Nieuw) {
            query.ZetVeld(QStringLiteral("AangifteID"), rec.AangifteID);
            query.ZetVeld(QStringLiteral("SubForm"), rec.SubForm);
            query.ZetVeld(QStringLiteral("Pagina"), rec.Pagina);
            query.ZetVeld(QStringLiteral("Kenmerk"), rec.Kenmerk);
        }
        query.ZetVeld(QStringLiteral("Titel"), rijhulp::NietNull(rec.Titel));
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("DatumDeadline"), rec.DatumDeadline);
        query.ZetVeld(QStringLiteral("Severity"), rec.Severity);
        // An empty text is stored as NULL, which clears an earlier text. A longer text is cut to
        // the data module's maximum in the column only; the record keeps it whole.
        if (rec.Tekst.isEmpty())
            query.ZetNull(QStringLiteral("Tekst"));
        else
            query.ZetVeld(QStringLiteral("Tekst"), rec.Tekst.left(dm.MaxTekstLengte()));
        rijhulp::ZetStempels(query, rec.Nieuw);
    });
    // Only after the write and its stamps, which still need to know whether the row was new. If
    // writing throws, Nieuw keeps the value from the lookup.
    rec.Nieuw = false;
}
