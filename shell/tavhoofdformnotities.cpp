// The main window's notes per page and page warnings: their stored form in
// a companion file or the return stream, attaching stored notes to pages,
// and the marks that warnings of every origin put on the table of contents.

#include "shell/tavhoofdform.h"

#include "database/datamodule.h"
#include "database/klantenlijst.h"
#include "database/tavdataset.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tavstream.h"
#include "foundation/veiligschrijven.h"
#include "print/afdrukonderdelen.h"
#include "returndoc/orvvjstream.h"
#include "shell/openaangifte.h"
#include "shell/notitieform.h"
#include "shell/paginawaarschuwing.h"
#include "shell/tavdbhoofdform.h"
#include "shell/tavdbhoofdformnotities.h"
#include "shell/tavsubform.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Closes each stored entry as a line of its own. A note line consisting of just this character
// would be taken for the end of its entry.
const QString kFormFeed = QString(QChar(12));

// The stored form of the notes of one screen's pages.
void VoegNotitiesToe(const TTavSubForm& form, bool perPaginaNaam, QStringList& regels)
{
    // An entry is the screen's display name, the page key, the note lines and a form feed. Notes
    // "a" and "b" on page 2 of screen X become the lines X, 2, a, b, form feed; with perPaginaNaam
    // the page's name replaces the 2. Pages without notes leave no trace.
    for (int i = 0; i < form.AantalPaginas(); ++i) {
        const QStringList* notities = form.GeefPaginaNotities(i);
        if (!notities) continue;
        regels << form.GeefWeergaveNaam() << (perPaginaNaam ? form.PaginaNamen().at(i) : QString::number(i));
        regels << *notities << kFormFeed;
    }
}

// The position after the next form-feed line from p (the end when none).
qsizetype NaVolgendeFormFeed(const QStringList& regels, qsizetype p)
{
    while (p < regels.size() && regels.at(p) != kFormFeed) ++p;
    // The result is the start of the next entry or the size of the list, so a loop running while p
    // is below the size ends also when the last form feed is missing. For X, 0, a, form feed, Y
    // and p = 2 the result is 4, the place of Y.
    return p < regels.size() ? p + 1 : p;
}
}  // namespace

// ------------------------------------------------------------------ notes

QString TTavHoofdForm::NotitieBestandsnaam() const
{
    // The companion file has the return's name, with the last letter of the extension replaced by
    // Q: extension "abc" gives "abQ".
    const QString extensie = GeefExtensie();
    return HuidigBestand() + QLatin1Char('.') + extensie.left(extensie.size() - 1) + QLatin1Char('Q');
}

// Puts the notes held by the screens first and then the lines no screen has taken. Entries of a
// screen this program lacks are thus written back unchanged instead of being lost at the first
// save.
static QStringList OpgeslagenVorm(const QList<QPair<QString, TTavSubForm*>>& forms, bool perPaginaNaam,
                                  const QStringList& overige)
{
    QStringList regels;
    for (const auto& [naam, form] : forms) VoegNotitiesToe(*form, perPaginaNaam, regels);
    regels << overige;
    return regels;
}

void TTavHoofdForm::SchrijfNotities()
{
    // Notes go to a file only when the window has a notes button, the companion file is in use and
    // the return has a name.
    if (!NotitieKnop || GeenNotitieBestand || HuidigBestand().isEmpty()) return;
    try {
        QByteArray inhoud;
        // Runs also when there are no notes left: the content is then empty and replaces the old
        // file, so that deleted notes do not come back at the next opening.
        for (const QString& regel : OpgeslagenVorm(m_subForms, NotitiesPerPaginaNaam, Notities))
            inhoud += ib::NaarCp1252(regel) + "\r\n";
        // Through a temporary name: a failed write leaves the old file.
        QString fout;
        if (!SchrijfBestandVeilig(NotitieBestandsnaam(), inhoud, TBestandsToegang::Prive, fout)) throw ETavFout(fout);
    } catch (const std::exception& e) {
        // The error is reported here and not passed on, so the save of the return that called this
        // carries on.
        ErrorMessage(QStringLiteral("Fout bij opslaan notities:\n\r") + FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void TTavHoofdForm::OpenNotities()
{
    if (!NotitieKnop || GeenNotitieBestand || HuidigBestand().isEmpty()) return;
    try {
        // Emptied before the file is looked for, so that a return without a notes file does not
        // keep the lines of the previous one.
        Notities.clear();
        QFile bestand(NotitieBestandsnaam());
        if (!bestand.exists()) return;
        if (!bestand.open(QIODevice::ReadOnly)) throw ETavFout(bestand.errorString());
        QString tekst = ib::VanCp1252(bestand.readAll());
        tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Each line was written with a line end, the last one too. Without this chop the split
        // would add an empty line at the end, which would be read as the start of another entry:
        // "X", "0", "a", form feed must give four lines and not five.
        if (tekst.endsWith(u'\n')) tekst.chop(1);
        // Splitting an empty text would give one empty line, so an empty file leaves the list
        // empty.
        if (!tekst.isEmpty()) Notities = tekst.split(u'\n');
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("OpenNotities: ") + FoutTekst(e));
    }
}

void TTavHoofdForm::SchrijfNotitiesInStroom(TTavIOStream& stroom)
{
    if (!NotitieKnop) return;
    // No count is written before the lines. The reader goes on for as long as the next item is
    // text, so whatever follows the notes in the stream must be of another type.
    for (const QString& regel : OpgeslagenVorm(m_subForms, NotitiesPerPaginaNaam, Notities)) stroom.WriteString(regel);
}

void TTavHoofdForm::LeesNotitiesUitStroom(TTavIOStream& stroom)
{
    if (!NotitieKnop) return;
    // The lines stay loose until VoorzieVanNotities gives them to the pages. A stream error ends
    // the loop without an exception and keeps what was read so far.
    Notities.clear();
    while (!stroom.FoutVlag() && stroom.HuidigType() == TTavIOStream::TypeTekst) Notities << stroom.ReadString();
}

// Moves entries from the loose list to the pages they belong to, for one screen or, with an empty
// name, for all. What is handed over leaves the list; otherwise the next save would store it
// twice, once from the page and once from the list.
void TTavHoofdForm::VoorzieVanNotities(const QString& subFormNaam)
{
    if (!NotitieKnop) return;
    try {
        qsizetype p = 0;
        while (p < Notities.size()) {
            const QString naam = Notities.at(p);
            TTavSubForm* form = nullptr;
            if (subFormNaam.isEmpty() || subFormNaam == naam)
                for (const auto& [n, f] : m_subForms)
                    if (f->GeefWeergaveNaam() == naam) form = f;
            if (!form) {
                // Another screen's, or one this program lacks: kept.
                p = NaVolgendeFormFeed(Notities, p + 1);
                continue;
            }
            // From here the entry is removed line by line while p stands still, so the next one
            // slides into its place. With X, 0, a, form feed, Y, 1, b, form feed and p = 0, the
            // list afterwards begins with Y and p is still 0. A cut-off entry without key or form
            // feed ends at the end of the list.
            Notities.removeAt(p);
            const QString sleutel = p < Notities.size() ? Notities.takeAt(p) : QString();
            // The page is looked up by name if that is the setting, and otherwise, or when the
            // name is unknown, by number. Notes stored by number can thus still be read after the
            // change to names. A key that is neither gives -1.
            int pagina = NotitiesPerPaginaNaam ? form->PaginaIndex(sleutel) : -1;
            if (pagina < 0) {
                bool getal = false;
                const int index = sleutel.trimmed().toInt(&getal);
                pagina = getal ? index : -1;
            }
            QStringList regels;
            while (p < Notities.size() && Notities.at(p) != kFormFeed) regels << Notities.takeAt(p);
            if (p < Notities.size()) Notities.removeAt(p);
            // A later entry for the same page replaces an earlier one; notes
            // of a page the screen does not have are dropped.
            form->ZetNotitiesVanPagina(pagina, regels);
        }
        // A database return: then the rows of the notes table.
        if (auto* db = dynamic_cast<TTavDbHoofdForm*>(this)) LeesNotitiesUitDatabase(*db, subFormNaam);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in VoorzieVanNotities: \r\n") + FoutTekst(e));
    }
}

// Translates the two key lines of each entry in place and leaves the notes themselves alone. It
// must run before VoorzieVanNotities, which looks for the screen and the page by these keys. No
// line is added or removed, so the positions stay valid.
void TTavHoofdForm::ConverteerNotities()
{
    try {
        qsizetype p = 0;
        // An entry needs both its name and its key; a single line left at the end is not touched.
        while (p + 1 < Notities.size()) {
            // Both keys are cut to 255 characters before and after the translation, so what is
            // stored never exceeds that length.
            QString naam = Notities.at(p).left(255);
            QString sleutel = Notities.at(p + 1).left(255);
            ConverteerNotitieSleutel(naam, sleutel);
            Notities[p] = naam.left(255);
            Notities[p + 1] = sleutel.left(255);
            const qsizetype volgende = NaVolgendeFormFeed(Notities, p + 2);
            if (volgende >= Notities.size()) break;
            p = volgende;
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ConverteerNotities: \r\n") + FoutTekst(e));
    }
}

bool TTavHoofdForm::NotitiesAanwezig() const
{
    for (const auto& [naam, form] : m_subForms)
        for (int i = 0; i < form->AantalPaginas(); ++i)
            if (form->GeefPaginaNotities(i)) return true;
    return false;
}

void TTavHoofdForm::VoorAlleNotities(
    const std::function<void(const QString& titel, const QStringList& notities)>& routine) const
{
    // Walks by index and not by element, because the table of contents is searched by the screen's
    // position in m_subForms.
    for (int sf = 0; sf < m_subForms.size(); ++sf) {
        const TTavSubForm* form = m_subForms.at(sf).second;
        for (int i = 0; i < form->AantalPaginas(); ++i) {
            const QStringList* notities = form->GeefPaginaNotities(i);
            if (!notities) continue;
            int toc = -1;
            QString titel;
            if (m_toc.ZoekTocIndex(sf, i, toc, 0)) {
                int soort = 0;
                QString tekst;
                // The result can be ignored: when the page has no warning the kind is set to 0,
                // and the prefix is made for that.
                GeefWaarschuwingVanToc(toc, soort, tekst);
                titel = WaarschuwingVoorvoegsel(soort) + form->GeefWeergaveNaam() + QStringLiteral(" / ") +
                        m_toc.Toc.GetTocRec(toc)->Titel;
            } else {
                // A page that is not in the table of contents still gets its notes passed on,
                // under its page name and without a warning prefix.
                titel = form->GeefWeergaveNaam() + QStringLiteral(" / ") + form->PaginaNamen().at(i);
            }
            routine(titel, *notities);
        }
    }
}

const QStringList* TTavHoofdForm::GeefPaginaObject(const QString& subFormNaam, const QString& paginaNaam) const
{
    const TTavSubForm* form = GeefSubForm(subFormNaam);
    return form ? form->GeefPaginaNotitiesVanNaam(paginaNaam) : nullptr;
}

// ---------------------------------------------------------- page warnings

void TTavHoofdForm::LeesPaginaWaarschuwingen(TTavIOStream& stroom)
{
    PaginaWaarschuwingen.Leeg();
    QByteArray bytes;
    // There is no count in the stream: reading stops at the first item whose size or type is not
    // that of a page warning. An item that does fit but cannot be read or decoded raises, and the
    // warnings added before it stay in the list.
    while (stroom.ControleerItem(paginawaarschuwing::Grootte, paginawaarschuwing::ItemType)) {
        TPaginaWaarschuwingRec rec;
        if (!stroom.LeesData(bytes) || !TPaginaWaarschuwingRec::VanBytes(bytes, rec))
            throw EStreamError(QStringLiteral("De stream is beschadigd of onvolledig"));
        VoegPaginaWaarschuwingToe(rec);
    }
    WaarschuwingenGewijzigd = true;
}

void TTavHoofdForm::VoegPaginaWaarschuwingToe(const TPaginaWaarschuwingRec& rec)
{
    // The stream names the screen and the page; the list works with positions in the table of
    // contents. The position is looked up anew at each reading, so it may differ from the one at
    // the time of storing. A warning whose page is not found is dropped, with a debug message
    // outside conversion mode.
    const int toc = ZoekTocIndexOpNamen(rec.SubForm, rec.Pagina);
    if (toc >= 0) {
        PaginaWaarschuwingen.VoegToe(rec.Soort, rec.Tekst, QString(), uint8_t{0}, rec.Persoon, QString(), toc);
    } else if (!IsConversieModus()) {
        DebugMelding(QStringLiteral("aTocNr niet gevonden: \r\n") + rec.SubForm + QStringLiteral("\r\n") + rec.Pagina);
    }
    WaarschuwingenGewijzigd = true;
}

void TTavHoofdForm::SchrijfPaginaWaarschuwingen(TTavIOStream& stroom)
{
    for (int i = 0; i < PaginaWaarschuwingen.Count(); ++i) {
        const TWaarschuwing& w = PaginaWaarschuwingen.Waarschuwing(i);
        TPaginaWaarschuwingRec rec;
        // The reverse of VoegPaginaWaarschuwingToe: the position is turned back into names. A
        // warning whose position has none is skipped, since it could not be placed again at
        // reading.
        if (!GeefTocNamen(w.SchermIndex, rec.SubForm, rec.Pagina)) {
            DebugMelding(QStringLiteral("Subform of pagina niet gevonden\r\nTocnr=") + QString::number(HuidigeToc()));
            continue;
        }
        rec.Tekst = w.Melding;
        rec.Soort = w.Soort;
        rec.Persoon = w.Persoon;
        stroom.SchrijfItem(rec.NaarBytes(), paginawaarschuwing::ItemType);
    }
}

void TTavHoofdForm::ZetPaginaWaarschuwing(int soort, const QString& tekst)
{
    // The old warnings of the current page go first, so setting one twice does not pile up. Kind 0
    // adds nothing and so serves to clear the page.
    PaginaWaarschuwingen.VerwijderVanScherm(HuidigeToc());
    if (soort != 0) PaginaWaarschuwingen.VoegToe(soort, tekst, QString(), uint8_t{0}, 0, QString(), HuidigeToc());
    WaarschuwingenGewijzigd = true;
}

bool TTavHoofdForm::GeefWaarschuwingVanToc(int tocIndex, int& soort, QString& tekst) const
{
    // The first warning found for the page is the one returned. If there is none, both outputs are
    // emptied, so a caller never sees values left from an earlier call.
    for (int i = 0; i < PaginaWaarschuwingen.Count(); ++i) {
        const TWaarschuwing& w = PaginaWaarschuwingen.Waarschuwing(i);
        if (w.SchermIndex != tocIndex) continue;
        soort = w.Soort;
        tekst = w.Melding;
        return true;
    }
    soort = 0;
    tekst.clear();
    return false;
}

bool TTavHoofdForm::GeefPaginaWaarschuwing(const QString& subFormNaam, const QString& paginaNaam, QString& tekst,
                                           int& soort) const
{
    const int toc = ZoekTocIndexOpNamen(subFormNaam, paginaNaam);
    // An unknown screen or page gives the same answer as a page without a warning: false, kind 0
    // and an empty text.
    if (toc < 0) {
        soort = 0;
        tekst.clear();
        return false;
    }
    return GeefWaarschuwingVanToc(toc, soort, tekst);
}

void TTavHoofdForm::KopieerWaarschuwingen(TWarningList& lijst) const
{
    // Adds to the list without emptying it first. The target must be another list than
    // PaginaWaarschuwingen: the count is read again in each round, so copying the list into itself
    // would not end.
    for (int i = 0; i < PaginaWaarschuwingen.Count(); ++i) {
        const TWaarschuwing& w = PaginaWaarschuwingen.Waarschuwing(i);
        lijst.VoegToe(w.Soort, w.Melding, w.HelpOnderwerp, w.Markering, w.Persoon, w.SchermNaam, w.SchermIndex);
    }
}

void TTavHoofdForm::WisTocMarkeringen()
{
    // The collected warnings and the marks in the table of contents are cleared together, since
    // the marks are derived from those warnings and are only ever raised by them.
    TocWaarschuwingen.Leeg();
    for (int i = 0; i < m_toc.Toc.Count(); ++i) {
        TTocRec* rec = m_toc.Toc.GetTocRec(i);
        rec->WaarschuwingAangever = 0;
        rec->WaarschuwingPartner = 0;
    }
}

void TTavHoofdForm::VerversWaarschuwingen()
{
    // The order is fixed: clear, then collect from the checks, the active screen and the page
    // warnings, then mark, then notify. Marking reads the collected list once, so a warning added
    // after it would show no mark until the next refresh.
    WisTocMarkeringen();
    VoegControleWaarschuwingenToe();
    if (m_actieveSubForm) m_actieveSubForm->VoegPaginaWaarschuwingenToe();
    KopieerWaarschuwingen(TocWaarschuwingen);
    MarkeerTocWaarschuwingen();
    MeldTocMarkeringen();
}

void TTavHoofdForm::MarkeerTocWaarschuwingen()
{
    for (int i = 0; i < TocWaarschuwingen.Count(); ++i) {
        const TWaarschuwing& w = TocWaarschuwingen.Waarschuwing(i);
        // A negative position means the warning belongs to no page; it stays in the list but marks
        // nothing.
        TTocRec* rec = w.SchermIndex >= 0 ? m_toc.Toc.GetTocRec(w.SchermIndex) : nullptr;
        if (!rec) continue;
        auto& niveau = w.Persoon == 0 ? rec->WaarschuwingAangever : rec->WaarschuwingPartner;
        // The highest kind wins, whatever the order: kinds 1, 3 and 2 on one page leave 3. Person
        // 0 counts for the first mark, another person for the second.
        if (w.Soort > niveau) niveau = static_cast<std::remove_reference_t<decltype(niveau)>>(w.Soort);
    }
    if (!m_actieveSubForm) return;
    const int sf = m_actieveSubForm->SubFormIndex();
    for (int i = 0; i < m_toc.Toc.Count(); ++i) {
        TTocRec* rec = m_toc.Toc.GetTocRec(i);
        // Comes after the loop above because it replaces the level found there, also a higher one.
        // Only the pages of the active screen are tested, and entries without a page index are
        // passed over.
        if (rec->SubFormIndex == sf && rec->PaginaIndex >= 0 && !m_actieveSubForm->PaginaGeldig(rec->PaginaIndex))
            rec->WaarschuwingAangever = paginawaarschuwing::OngeldigePagina;
    }
}

void TTavHoofdForm::MeldTocMarkeringen()
{
    if (OnTocMarkeringenGewijzigd) OnTocMarkeringenGewijzigd(0, 0);
}

QString TTavHoofdForm::GeefWaarschuwingTekst(int persoon) const
{
    QStringList teksten;
    // Collects the texts from the list that VerversWaarschuwingen filled last, for the current
    // page and the given person. Without a match the result is an empty text.
    for (int i = 0; i < TocWaarschuwingen.Count(); ++i) {
        const TWaarschuwing& w = TocWaarschuwingen.Waarschuwing(i);
        if (w.SchermIndex == HuidigeToc() && w.Persoon == persoon) teksten << w.Melding;
    }
    return teksten.join(QStringLiteral("\r\n"));
}

void TTavHoofdForm::ToonWaarschuwingIcoon(bool partner)
{
    if (!WaarschuwingKnop) return;
    const TTocRec* rec = m_toc.Toc.GetTocRec(HuidigeToc());
    // Without a current entry in the table of contents the level is 0, which is handled like a
    // page without a warning.
    const int niveau = rec ? (partner ? rec->WaarschuwingPartner : rec->WaarschuwingAangever) : 0;
    if (niveau < paginawaarschuwing::NietGereed) {
        WaarschuwingKnop->hide();
        return;
    }
    // The level and the text are handed over before the button is shown, so it does not appear
    // with those of the previous page.
    if (OnWaarschuwingIcoon) OnWaarschuwingIcoon(niveau, GeefWaarschuwingTekst(partner ? 1 : 0));
    WaarschuwingKnop->show();
    WaarschuwingKnop->raise();
}

// -------------------------------------------------------------- services

void RegistreerNotitieDiensten()
{
    // Each service works on the main window of the moment and does nothing
    // without one.
    TVjHoofdFormDiensten d;
    d.schrijfNotities = [](TTavIOStream& s) {
        if (TTavHoofdForm* h = HoofdForm()) h->SchrijfNotitiesInStroom(s);
    };
    d.leesNotities = [](TTavIOStream& s) {
        if (TTavHoofdForm* h = HoofdForm()) h->LeesNotitiesUitStroom(s);
    };
    // Handles the notes after a conversion. Without taking them over, both the loose lines and the
    // notes on the pages are wiped; otherwise the keys are translated and the notes handed to the
    // pages.
    d.converteerNotities = [](bool overnemen) {
        TTavHoofdForm* h = HoofdForm();
        if (!h) return;
        if (!overnemen) {
            h->WisNotities();
            return;
        }
        const bool vorige = h->IsConversieModus();
        h->ZetConversieModus(true);
        // Puts the previous conversion mode back on leaving the function, also through an
        // exception. Otherwise the window would stay in conversion mode, in which file names are
        // treated differently and missing warning pages go unreported.
        struct Herstel {
            TTavHoofdForm* h;
            bool vorige;
            ~Herstel() { h->ZetConversieModus(vorige); }
        } herstel{h, vorige};
        h->ConverteerNotities();
        h->VoorzieVanNotities();
    };
    d.schrijfPaginaWaarschuwingen = [](TTavIOStream& s) {
        if (TTavHoofdForm* h = HoofdForm()) h->SchrijfPaginaWaarschuwingen(s);
    };
    d.leesPaginaWaarschuwingen = [](TTavIOStream& s) {
        if (TTavHoofdForm* h = HoofdForm()) h->LeesPaginaWaarschuwingen(s);
    };
    d.wisPaginaWaarschuwingen = [] {
        // Empties the stored warnings only. The marks in the table of contents remain until
        // VerversWaarschuwingen builds them again.
        if (TTavHoofdForm* h = HoofdForm()) h->PaginaWaarschuwingen.Leeg();
    };
    RegistreerVjHoofdForm(std::move(d));
    OnderdeelDiensten().heeftNotities = [] {
        const TTavHoofdForm* h = HoofdForm();
        return h && h->NotitiesAanwezig();
    };
}

// ------------------------------------------------------ own marking

void TTavHoofdForm::Notitie()
{
    if (!NotitieKnop || !m_actieveSubForm || !m_actieveSubForm->RondInvoerAf()) return;
    TTavSubForm* scherm = m_actieveSubForm;
    ZetEigenMarkering(GeefAangifteID(), scherm->GeefWeergaveNaam(), scherm->GeefPaginaNaam(), scherm->GeefPaginaArgument());
    // The screen is compared with the one from before the dialog, because another may have become
    // active in the meantime; only the screen whose note was edited is loaded again.
    if (m_actieveSubForm == scherm) scherm->StartLaden();
}

// Edits the note and the marking of one page. With a database and a known return the note is kept
// as a row there; the page's own notes and warning in memory are updated as well, provided that
// page is still the one shown.
void TTavHoofdForm::ZetEigenMarkering(int aangifteID, const QString& subFormNaam, const QString& paginaNaam, int kenmerk)
{
    TTavDataModule* dm = GetDataModule();
    const bool metDatabase = dm && dm->IsVerbonden() && aangifteID != 0;
    // True implies that dm is not null, which the uses of *dm below rely on. Without a screen or
    // page name a row could not be found again, so nothing is stored then.
    const bool opslaan = metDatabase && !subFormNaam.isEmpty() && !paginaNaam.isEmpty();
    // The return stream carries page warnings: the marking is always offered.
    TNotitieDialoogRec rec;
    rec.ToonMarkering = true;
    rec.ToonTitel = metDatabase;
    rec.MaxTekstLengte = dm ? dm->MaxTekstLengte() : 0;
    TTavAdoQuery query(cursorsoort::Vooruit);
    // The test on opslaan comes first, so no query is run without a connection.
    if (opslaan && SelectNotities(*dm, query, aangifteID, kenmerk, paginaNaam, subFormNaam)) {
        TTavNotitieRec opgeslagen;
        LeesNotitieRec(*dm, query, opgeslagen);
        rec.Titel = opgeslagen.Titel;
        rec.Tekst = opgeslagen.Tekst;
        rec.Severity = opgeslagen.Severity;
        rec.DatumDeadline = opgeslagen.DatumDeadline;
        rec.DatumInvoer = opgeslagen.DatumInvoer;
        rec.DatumMutatie = opgeslagen.DatumMutatie;
    } else {
        rec.Titel = paginaNaam;
        QString tekst;
        int soort = 0;
        // Without a stored row the dialog starts from what is in memory: first the text and kind
        // of the page's warning, then, if the page has notes, their text in place of the
        // warning's. The kind is kept in both cases.
        if (GeefPaginaWaarschuwing(subFormNaam, paginaNaam, tekst, soort)) {
            rec.Tekst = tekst;
            rec.Severity = soort;
        }
        if (const QStringList* notities = GeefPaginaObject(subFormNaam, paginaNaam)) rec.Tekst = notities->join(QStringLiteral("\r\n"));
    }
    // Closed before the dialog opens, so the query is not held open while the user is typing.
    query.Close();
    TfrmNotitie* dialoog = nullptr;
    // Cancelling leaves the database, the page and the warnings as they were.
    if (DoeModaleDialoog(dialoog, &rec) != QDialog::Accepted) return;

    if (opslaan) {
        TTavNotitieRec notitie;
        notitie.AangifteID = aangifteID;
        notitie.SubForm = subFormNaam;
        notitie.Pagina = paginaNaam;
        notitie.Kenmerk = kenmerk;
        notitie.Titel = rec.Titel;
        notitie.Tekst = rec.Tekst;
        notitie.Severity = rec.Severity;
        notitie.DatumDeadline = rec.DatumDeadline;
        // A new note without text is not stored; an existing one is emptied.
        if (!rec.Tekst.isEmpty() || NotitieBestaat(*dm, aangifteID, subFormNaam, kenmerk, paginaNaam)) BergNotitie(*dm, notitie);
    }
    TTavSubForm* scherm = m_actieveSubForm;
    // The row was stored by name and is complete by now. What follows works on the active screen
    // and the current position in the table of contents, so it would hit the wrong page if another
    // were shown.
    if (!scherm || scherm->GeefWeergaveNaam() != subFormNaam || scherm->GeefPaginaNaam() != paginaNaam) return;
    // Splitting an empty text would give a list of one empty line, and the page would then count
    // as having notes.
    QStringList regels = rec.Tekst.isEmpty() ? QStringList() : rec.Tekst.split(QLatin1Char('\n'));
    for (QString& regel : regels)
        if (regel.endsWith(u'\r')) regel.chop(1);
    scherm->ZetPaginaNotities(regels);
    if (rec.ToonMarkering) {
        const TTocRec* toc = HuidigeToc() >= 0 ? m_toc.Toc.GetTocRec(HuidigeToc()) : nullptr;
        const QString titel = toc ? toc->Titel : paginaNaam;
        // A severity of 0 removes the page's warning instead of setting one. The title given by
        // the user stands last, so it is the first to be shortened when the text exceeds 255
        // characters.
        ZetPaginaWaarschuwing(rec.Severity, (QStringLiteral("Eigen markering via notitie bij ") + titel +
                                             QStringLiteral("\r\n") + rec.Titel).left(255));
    }
    if (rec.Gewijzigd) AangifteGewijzigd() = true;
    // Last, so that the marks are built from the notes and the warning just set.
    VerversWaarschuwingen();
}
