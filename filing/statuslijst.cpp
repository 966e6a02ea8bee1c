/*
 * Keeps a status list, a file of fixed-size records, in memory and guards it with a small lock
 * file beside it that holds an in-use flag and a counter. A change runs in a fixed order: set the
 * file name, read for updating (which takes the lock), add or remove records, then write, which
 * replaces the whole file, raises the counter and frees the lock. The free functions at the end
 * use this cycle to put a send into the waiting list, first dropping older rows for the same
 * return. Lock problems are mostly put to the user; misuse of the order raises an exception.
 */
#include "filing/statuslijst.h"

#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace rvx {

namespace {

// Pending events are handled before the sleep so the windows keep responding. Event handlers can
// therefore run in the middle of a read or lock attempt.
void Wacht(int ms)
{
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace

void TStatuslijst::SetFileNaam(const QString& naam)
{
    if (naam.isEmpty()) throw ETavFout(QStringLiteral("SetFileNaam: Lege AnsiString"));
    const QString map = QFileInfo(naam).path();
    // A name without "/" has no folder to test and counts as writable.
    m_heeftRechten = !naam.contains(u'/') || IsSchrijfbareMap(map);
    m_fileNaam = naam;
    m_naamGezet = true;
}

// Replaces only the last suffix: "a.b.lst" gives "a.b.inf", and a name without a suffix just gets
// ".inf" added. Lists that differ only in their last suffix would share one lock.
QString TStatuslijst::LockbestandNaam() const
{
    const QFileInfo info(m_fileNaam);
    const QString basis = info.completeSuffix().isEmpty()
                              ? m_fileNaam
                              : m_fileNaam.left(m_fileNaam.size() - info.suffix().size() - 1);
    return basis + QStringLiteral(".inf");
}

bool TStatuslijst::GetHeeftRechten() const
{
    if (!m_naamGezet) throw ETavFout(QStringLiteral("GetHeeftRechten: setfilenaam niet uitgevoerd"));
    return m_heeftRechten;
}

// The reference points to the record itself, not to a slot in the list, so it survives adding or
// removing other records. It ends when this record is removed, or the list is cleared or read
// again.
TVerzendStatusRec& TStatuslijst::Items(int i)
{
    if (i < 0 || i >= Count()) throw ERangeError();
    return *m_records[static_cast<std::size_t>(i)];
}

// Stores a copy, so filling in an empty send medium ("n" when GebruikPin is "j", otherwise "e")
// leaves the caller's record as it was. The file changes only at SchrijfLijst.
void TStatuslijst::Voegtoe(const TVerzendStatusRec& rec)
{
    auto kopie = std::make_unique<TVerzendStatusRec>(rec);
    if (kopie->VerzendMedium().isEmpty())
        kopie->ZetVerzendMedium(kopie->GebruikPin() == QLatin1String("j") ? QStringLiteral("n") : QStringLiteral("e"));
    m_records.push_back(std::move(kopie));
    m_gewijzigd = true;
}

void TStatuslijst::Verwijder(int i)
{
    if (i < 0 || i >= Count()) throw ERangeError();
    m_records.erase(m_records.begin() + i);
    m_gewijzigd = true;
}

void TStatuslijst::Leegmaken()
{
    m_records.clear();
    m_aantalLeeg = 0;
    m_gewijzigd = true;
}

// True means the list is in use by someone. The file must be exactly 5 bytes: the flag, then the
// counter as a 32-bit number. A missing file or another size counts as free with counter 0. When
// the file cannot be opened the user decides: Ignore treats it as free, OK as in use.
bool TStatuslijst::LeesLockbestand(int32_t& teller)
{
    const QString naam = LockbestandNaam();
    teller = 0;
    if (!QFileInfo::exists(naam)) return false;
    for (int poging = 1;; ++poging) {
        QFile f(naam);
        if (!f.open(QIODevice::ReadOnly)) {
            const int antwoord = ToonMelding(QStringLiteral("Fout bij lezen lockbestand:\r\n") + f.errorString(),
                                             TMsgDlgType::mtError, mb::OK | mb::Ignore, 0);
            return antwoord != mr::Ignore;
        }
        const QByteArray inhoud = f.readAll();
        if (inhoud.size() == 5) {
            // The counter is taken over even when the lock is free or expired, so that the next
            // holder counts on from it.
            teller = ib::LeesInt32(inhoud.constData() + 1);
            // A lock written more than two hours ago was left behind.
            const QDateTime gewijzigd = QFileInfo(naam).lastModified();
            return inhoud[0] != 0 && gewijzigd.secsTo(QDateTime::currentDateTime()) < 2 * 3600;
        }
        // An empty lock file may be one that is just being written, so it is read up to five
        // times, 200 ms apart, before it counts as free.
        if (inhoud.isEmpty() && poging < 5) {
            Wacht(200);
            continue;
        }
        return false;
    }
}

void TStatuslijst::SchrijfLockbestand()
{
    char bytes[5];
    bytes[0] = static_cast<char>(m_inGebruik);
    ib::SchrijfInt32(bytes + 1, m_teller);
    QString fout;
    if (!SchrijfBestandVeilig(LockbestandNaam(), QByteArray(bytes, 5), TBestandsToegang::Prive, fout)) throw ETavFout(fout);
}

// Takes the lock when nobody holds it, carrying the counter found in the file over into the new
// lock. False means either that it is in use or that the lock could not be written; the latter is
// shown here.
bool TStatuslijst::BestandsToegang()
{
    m_bezig = true;
    try {
        int32_t teller = 0;
        if (LeesLockbestand(teller)) return false;
        m_inGebruik = 1;
        m_teller = teller;
        SchrijfLockbestand();
        m_bezig = false;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("BestandsToegang( ") + LockbestandNaam() + QStringLiteral("): ") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

// Writes the flag as 0 but keeps the counter. A failure is shown and not raised, so this can be
// called from an exception handler.
void TStatuslijst::BestandVrijgeven()
{
    m_inGebruik = 0;
    try {
        SchrijfLockbestand();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("BestandVrijgeven (") + LockbestandNaam() + QStringLiteral("): ") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

bool TStatuslijst::ControleerRechten()
{
    if (!m_heeftRechten) {
        FoutMelding(QStringLiteral("Geen rechten op opslaggebied \r\n") + QFileInfo(m_fileNaam).path());
        return false;
    }
    // A read-only attribute on the list or its lock file is removed here, since both get
    // rewritten. Files that do not exist yet pass.
    for (const QString& naam : {m_fileNaam, LockbestandNaam()}) {
        if (QFileInfo::exists(naam) && !QFileInfo(naam).isWritable() &&
            !VerwijderBestandsKenmerken(naam, kenmerk::AlleenLezen))
            return false;
    }
    return true;
}

void TStatuslijst::LeesBestand()
{
    Leegmaken();
    QFile f(m_fileNaam);
    for (int poging = 1;; ++poging) {
        if (f.open(QIODevice::ReadOnly)) break;
        if (poging >= 5) throw ETavFout(f.errorString());
        Wacht(200);
    }
    QByteArray inhoud = f.readAll();
    // The module may just be rewriting the file: an empty file written a
    // moment ago is read again.
    for (int poging = 1; inhoud.isEmpty() && poging < 5 &&
                         QFileInfo(m_fileNaam).lastModified().msecsTo(QDateTime::currentDateTime()) < 2000;
         ++poging) {
        Wacht(200);
        f.seek(0);
        inhoud = f.readAll();
    }
    // The division rounds down, so an incomplete record at the end is ignored.
    const int aantal = static_cast<int>(inhoud.size() / RecGrootte);
    for (int i = 0; i < aantal; ++i) {
        TVerzendStatusRec rec;
        rec.ZetBytes(inhoud.mid(i * RecGrootte, RecGrootte));
        // Empty records are counted but not kept, so the next SchrijfLijst leaves them out of the
        // file.
        if (rec.IsLeeg()) {
            ++m_aantalLeeg;
            continue;
        }
        m_records.push_back(std::make_unique<TVerzendStatusRec>(rec));
    }
}

bool TStatuslijst::ReadLijst(int modus, bool stil)
{
    try {
        // A list still held for updating is written first, which also frees its lock; otherwise
        // the reread would lose its changes.
        if (m_inGebruik != 0 && m_lijstgelezen) {
            SchrijfLijst();
            FoutMelding(QStringLiteral("Lijst ") + m_fileNaam + QStringLiteral(" zit in geheugen "), true);
        }
        m_lijstgelezen = false;
        // A missing file is a valid empty list. For updating, the lock is still written, because
        // SchrijfLijst demands it.
        if (!QFileInfo::exists(m_fileNaam)) {
            Leegmaken();
            m_inGebruik = modus == LezenVoorBijwerken ? 1 : 0;
            m_teller = 0;
            if (modus == LezenVoorBijwerken) SchrijfLockbestand();
            m_lijstgelezen = true;
            return true;
        }
        if (modus == LezenVoorBijwerken) {
            if (!ControleerRechten()) return false;
            int pogingen = 0;
            bool gevraagd = false;
            while (!BestandsToegang()) {
                // Three silent retries of half a second come first. After that the user is asked,
                // or with `stil` the read fails at once. Once asked, every further failure asks
                // again without silent retries.
                if (!gevraagd && pogingen < 3) {
                    ++pogingen;
                    Wacht(500);
                    continue;
                }
                if (stil) return false;
                gevraagd = true;
                const int antwoord = ToonMelding(
                    QStringLiteral("Het bestand (") + m_fileNaam +
                        QStringLiteral(")\r\nis momenteel in gebruik door een andere applicatie.\r\n\r\nAfbreken \t "
                                       "Verwerken van dit bestand overslaan\r\nOpnieuw \t Nogmaals proberen dit bestand "
                                       "te verwerken\r\nNegeren \t Geeft het bestand vrij"),
                    TMsgDlgType::mtWarning, mb::Abort | mb::Retry | mb::Ignore, 0);
                if (antwoord == mr::Abort) return false;
                // Ignore overwrites the other holder's lock as free, after which the loop takes it
                // in the normal way.
                if (antwoord == mr::Retry) Wacht(2000);
                else BestandVrijgeven();
            }
        } else if (modus == AlleenLezen) {
            m_inGebruik = 0;
            m_teller = 0;
        } else {
            // Any other mode only notes whether the lock is held and does not take it.
            int32_t teller = 0;
            m_inGebruik = LeesLockbestand(teller) ? 1 : 0;
            m_teller = teller;
        }
        LeesBestand();
        m_lijstgelezen = true;
        m_gewijzigd = false;
        return true;
    } catch (const std::exception& e) {
        // A failure after the lock was taken must free it, or others would find the list in use
        // until the lock expires.
        if (modus == LezenVoorBijwerken && m_inGebruik != 0) BestandVrijgeven();
        ErrorMessage(QStringLiteral("ReadLijst(") + m_fileNaam + QStringLiteral("): ") + FoutTekst(e), TMsgDlgType::mtError,
                     mb::OK, true, 0);
        return false;
    }
}

// Needs a list that was read and is held, otherwise it raises. The list file is written before the
// lock is freed, so nobody who respects the lock reads the old contents, and the release stores
// the raised counter in the same write.
void TStatuslijst::SchrijfLijst()
{
    if (!m_lijstgelezen) throw ETavFout(QStringLiteral("Lijstgelezen = FALSE"));
    if (m_inGebruik == 0) throw ETavFout(QStringLiteral("InGebruik = FALSE"));
    QByteArray inhoud;
    for (const auto& rec : m_records) inhoud += rec->Bytes();
    QString fout;
    if (!SchrijfBestandVeilig(m_fileNaam, inhoud, TBestandsToegang::Prive, fout)) throw ETavFout(fout);
    ++m_teller;
    BestandVrijgeven();
}

void TStatuslijst::VerwijderBestanden()
{
    QFile::remove(m_fileNaam);
    QFile::remove(LockbestandNaam());
}

// The order of the arguments matters: sub-number 0 in the new record matches any old one, while a
// new 2 matches only an old 2, not an old 0. ICP kinds must also agree in the first 12 characters
// of the message id.
bool ZelfdeAangifte(const TVerzendStatusRec& nieuw, const TVerzendStatusRec& oud)
{
    if (IsICPSoort(nieuw.ProgramID()) && nieuw.BerichtID().left(12) != oud.BerichtID().left(12)) return false;
    return nieuw.FiNummer() == oud.FiNummer() && nieuw.ProgramID() == oud.ProgramID() && nieuw.Jaar() == oud.Jaar() &&
           nieuw.Periode() == oud.Periode() && (nieuw.SubNummer() == 0 || nieuw.SubNummer() == oud.SubNummer());
}

bool TStatuslijst::VerwijderZelfdeAangifte(const TVerzendStatusRec& nieuw)
{
    bool verwijderd = false;
    // Runs backwards because removal shifts later rows down; those have already been checked.
    for (int i = Count() - 1; i >= 0; --i) {
        const TVerzendStatusRec& oud = Items(i);
        if (!ZelfdeAangifte(nieuw, oud)) continue;
        // With an equal run number only the row goes and its files stay. The message id becomes
        // part of a path, so it must first pass the check as a file name.
        if (oud.Runnummer() != nieuw.Runnummer() && BerichtIDVeiligAlsNaam(oud.BerichtID())) {
            QString pad;
            if (ZoekVerzendbestand(oud.BerichtID(), pad)) QFile::remove(pad);
            if (ZoekVerzendverslag(oud.BerichtID(), pad)) QFile::remove(pad);
        }
        // Comes last because it destroys the record that `oud` refers to.
        Verwijder(i);
        verwijderd = true;
    }
    return verwijderd;
}

bool StatusRecInStatusLijstZetten(TTavDataModule& dm, const TVerzendStatusRec& rec)
{
    try {
        TStatuslijst lijst;
        lijst.SetFileNaam(StatusbestandWaiting());
        if (!lijst.ReadLijst(TStatuslijst::LezenVoorBijwerken, false)) return false;
        try {
            if (rec.BelastingMiddel() != 0 && IsHuidigeBerichtSoort(rec.ProgramID())) lijst.VerwijderZelfdeAangifte(rec);
            lijst.Voegtoe(rec);
        } catch (...) {
            // Writing is also what frees the lock, so it happens here too before the error goes on
            // to the outer handler.
            lijst.SchrijfLijst();
            throw;
        }
        lijst.SchrijfLijst();
        const int32_t middel = rec.BelastingMiddel();
        if (middel == 1 || middel == 3 || middel == 4 || middel == 5) VoegStatusregelToeVoorStatusRec(dm, rec, 6000);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in StatusRecInStatusLijstZetten: \r\n") + FoutTekst(e));
        return false;
    }
}

// Moves one status file into the waiting list. The file is deleted only after its row is stored,
// so a failure leaves it available for another attempt. False with an empty `fout` is possible
// when LeesStatusbestand rejects the file.
bool StatusbestandNaarWachtlijst(TTavDataModule& dm, const QString& pad, QString& fout)
{
    fout.clear();
    try {
        if (!WaitForFile(pad, 10, fout)) return false;
        TVerzendStatusRec rec;
        if (!LeesStatusbestand(pad, rec)) return false;
        if (!StatusRecInStatusLijstZetten(dm, rec)) {
            fout = QStringLiteral("Kon verzendregel niet in lijst Te Verzenden plaatsen");
            return false;
        }
        QFile::remove(pad);
        return true;
    } catch (const std::exception& e) {
        fout = FoutTekst(e);
        return false;
    }
}

}  // namespace rvx
