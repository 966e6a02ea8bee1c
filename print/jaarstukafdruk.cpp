/*
 * Turns the ticks of the annual-accounts print dialog into printed parts or files.
 * BepaalJaarstukPersoon settles whose parts they are, SelecteerJaarstukOnderdelen stores the
 * ticked parts as a bit set in the shared OnderdeelStaat, and the two output routines read that
 * set back, so they need both steps done first. The output kind goes through the shared
 * AfdrukStaat, set before the first DrukOnderdeel call.
 */
#include "print/jaarstukafdruk.h"

#include "foundation/errormessage.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/winrtf.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"

#include <QFileInfo>

#include <utility>

namespace {

QString Melding(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TJaarstukAfdrukKeuze& JaarstukAfdrukKeuze()
{
    static TJaarstukAfdrukKeuze keuze;
    return keuze;
}

void HerstelJaarstukAfdrukKeuze() { JaarstukAfdrukKeuze() = TJaarstukAfdrukKeuze{}; }

int BepaalJaarstukPersoon(int index, int voorWie)
{
    TOndernemingen& lijst = Ondernemingen();
    // An installed wisselOnderneming takes over the switch completely; the list's index is set
    // here only without one.
    if (OnderdeelDiensten().wisselOnderneming)
        OnderdeelDiensten().wisselOnderneming(index);
    else
        lijst.ZetHuidigeIndex(index);
    const int eigenaar = lijst.Onderneming(index).Eigenaar();
    // An owner other than declarant or partner leaves the choice to `voorWie`, where 1 gives 1 and
    // anything else gives 0.
    const int persoon = eigenaar == pr::Aangever || eigenaar == pr::Partner ? eigenaar : (voorWie == 1 ? 1 : 0);
    OnderdeelStaat().GekozenPersoon = persoon;
    return persoon;
}

bool SelecteerJaarstukOnderdelen(const TJaarstukAfdrukKeuze& keuze, int persoon, const QString& werkwoord)
{
    TOnderdeelStaat& o = OnderdeelStaat();
    // Both persons' sets are emptied, because the editor route below takes the two together and
    // would otherwise make the former selection of the other person too.
    o.GekozenOnderdelen = {0, 0};
    o.GekozenOnderdeel = onderdeel::JaarstukkenBijAangifte;
    // The last ticked row decides GekozenOnderdeel: with Compact (23) and Btw (21) both ticked it
    // becomes 21.
    const std::pair<bool, int> vakjes[] = {
        {keuze.Aangifte, onderdeel::JaarstukkenBijAangifte}, {keuze.Invoer, onderdeel::InvoerJaarstukken},
        {keuze.Classiek, onderdeel::Jaarstukken},            {keuze.Compact, onderdeel::Jaarrapport},
        {keuze.Btw, onderdeel::BtwBerekening},
    };
    bool gekozen = false;
    for (const auto& [aan, n] : vakjes)
        if (aan) {
            // One bit for each part number: part 19 sets 1 << 19, which is 0x80000.
            o.GekozenOnderdelen[static_cast<std::size_t>(persoon)] |= 1u << n;
            o.GekozenOnderdeel = n;
            gekozen = true;
        }
    if (!gekozen)
        ToonMelding(QStringLiteral("Geen onderdelen voor ") + werkwoord + QStringLiteral(" gemarkeerd."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    return gekozen;
}

void DrukJaarstukOnderdelenAf(int persoon, int afdrukMethode)
{
    TOnderdeelStaat& o = OnderdeelStaat();
    if (afdrukMethode == 1) {
        MaakEditorDocumenten(o.GekozenOnderdelen);
        OpenEditor(2);
        return;
    }
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Printer;
    // Stays set after printing; MaakJaarstukBestanden reads it to choose plain text.
    s.EenvoudigAfdrukken = afdrukMethode == 2;
    const TOnderdeelSet set = o.GekozenOnderdelen[static_cast<std::size_t>(persoon)];
    for (int n = onderdeel::JaarstukkenBijAangifte; n <= onderdeel::Jaarrapport; ++n) {
        if (!InSet(set, n)) continue;
        try {
            DrukOnderdeel(persoon, n);
        } catch (const std::exception& e) {
            BreekAfdrukAf();
            // Reported, so that the user knows the print is incomplete; a
            // printer error was shown by the job already.
            if (!dynamic_cast<const EPrinter*>(&e))
                FoutMelding(QStringLiteral("Fout in afdrukken ") + AfdrukOnderdeelNaam(n, false) +
                            (persoon == pr::Partner ? QStringLiteral(" partner") : QString()) + QStringLiteral(": ") +
                            Melding(e));
            return;
        }
        // A stop by the user is seen here, after the part has returned, and not as an exception.
        if (s.AfdrukAfgebroken) return;
    }
}

QStringList MaakJaarstukBestanden(int persoon, bool pdf)
{
    TAfdrukStaat& s = AfdrukStaat();
    // Plain mode goes before `pdf`: with both on, text files are made.
    if (s.EenvoudigAfdrukken) {
        s.UitvoerSoort = TUitvoerSoort::Tekst;
    } else if (!pdf) {
        s.UitvoerSoort = TUitvoerSoort::Rtf;
        WinRtf().SetNaarBestand(true);
    } else if (KanPdfPrinten()) {
        s.UitvoerSoort = TUitvoerSoort::Pdf;
    } else {
        return {};
    }
    const TOnderdeelSet set = OnderdeelStaat().GekozenOnderdelen[static_cast<std::size_t>(persoon)];
    QStringList gemaakt;
    for (int n = onderdeel::JaarstukkenBijAangifte; n <= onderdeel::Jaarrapport; ++n) {
        if (!InSet(set, n)) continue;
        try {
            DrukOnderdeel(persoon, n);
        } catch (const std::exception& e) {
            ToonMelding(QStringLiteral("Fout bij het maken van het editor-bestand\r\n") + Melding(e),
                        TMsgDlgType::mtError, mb::OK, 0);
            // Files made before the error stay in the answer.
            return gemaakt;
        }
        const QString naam = OnderdeelBestandsnaam(persoon, n);
        // A part that leaves no file is passed over without ending the loop.
        if (QFileInfo::exists(naam)) gemaakt.append(QFileInfo(naam).fileName());
    }
    return gemaakt;
}
