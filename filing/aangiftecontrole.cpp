/*
 * Runs the registered rules of a return check group by group and turns what they report into a
 * warning list with a may-send flag. Rules are first registered into a table shared by the whole
 * program. ControleerAangifte then creates the state of one run, makes it reachable through
 * LopendeControle and hands it to ControleerAangifteInhoud, which computes the working values
 * before the first rule. Rules report through VoegWaarschuwingToe, where a blocking kind clears
 * the flag that is copied to the list at the end.
 */
#include "filing/aangiftecontrole.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/tavfout.h"
#include "foundation/waarschuwingen.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One registration: a rule run once, or a rule about one person.
struct TRegistratie {
    // The registering functions fill one of these two and leave the other empty; the run loops
    // test which one is filled to choose the call.
    TControleRegel regel;
    TPersoonsControleRegel persoonsRegel;
};

// Slot 0 stays unused so that a group's number is its index. The table is built on the first call,
// so it exists whenever a rule registers.
std::array<std::vector<TRegistratie>, AantalControleGroepen + 1>& Groepen()
{
    static std::array<std::vector<TRegistratie>, AantalControleGroepen + 1> groepen;
    return groepen;
}

int GroepNummer(TControleGroep groep)
{
    // Checked before it is used as an index. A rule registered for PersoonPartner (9) lands in
    // slot 8 and slot 9 stays empty, so registering a rule for both groups would run it twice per
    // person.
    const int nummer = static_cast<int>(groep);
    if (nummer < 1 || nummer > AantalControleGroepen) throw ERangeError();
    // The partner's group runs the declarant's rules.
    return groep == TControleGroep::PersoonPartner ? static_cast<int>(TControleGroep::Persoon) : nummer;
}

TAangifteControle*& Lopend()
{
    static TAangifteControle* lopend = nullptr;
    return lopend;
}

// Runs every person rule of a group for one person.
void VoerPersoonsRegelsUit(TAangifteControle& c, int groep, int persoon)
{
    for (const TRegistratie& r : Groepen()[static_cast<std::size_t>(groep)])
        if (r.persoonsRegel) r.persoonsRegel(c, persoon);
}

}  // namespace

TAangifteControleDiensten& AangifteControleDiensten()
{
    static TAangifteControleDiensten diensten;
    return diensten;
}

TAangifteControle::TAangifteControle(TWarningList& lijst, bool viaVerzenden, bool metStatusWaarschuwingen)
    : m_lijst(lijst), m_viaVerzenden(viaVerzenden), m_metStatusWaarschuwingen(metStatusWaarschuwingen)
{
}

int TAangifteControle::K(int persoon) const
{
    if (persoon < 0 || persoon > 1) throw ERangeError();
    return m_k[persoon];
}

int TAangifteControle::KBeide() const { return m_metPartner ? std::max(m_k[0], m_k[1]) : m_k[0]; }

QString TAangifteControle::Prefix(int persoon) const
{
    if (persoon < 0 || persoon > 1) throw ERangeError();
    return m_prefix[persoon];
}

void TAangifteControle::BepaalWerkwaarden()
{
    m_metPartner = RekenToestand().FiscalePartnerStatus != 0;
    const auto& medium = AangifteControleDiensten().mediumInVerzendSet;
    for (int p = 0; p <= 1; ++p) m_k[p] = m_viaVerzenden && medium && medium(p) ? 9 : 8;
    m_prefix[0].clear();
    m_prefix[1].clear();
    if (m_metPartner) {
        m_prefix[0] = QStringLiteral("Aangever - ");
        // The cut counts the separator too: a name of 12 characters keeps all of " - ", one of 14
        // keeps only its first space.
        m_prefix[1] = (PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort) + QStringLiteral(" - ")).left(15);
    }
}

void TAangifteControle::VoegWaarschuwingToe(int soort, const QString& tekst, const QString& pad,
                                            const QString& helpOnderwerp, int persoon)
{
    int index = -1;
    QString link;
    if (!pad.isEmpty()) {
        const TAangifteControleDiensten& d = AangifteControleDiensten();
        const bool gevonden = (d.zoekTocRecOpSleutel && d.zoekTocRecOpSleutel(pad, index)) ||
                              (d.zoekTocRec && d.zoekTocRec(pad, index));
        if (!gevonden) {
            // A failed search may have left something in index, so it is reset before the path
            // goes along as text.
            index = -1;
            link = pad;
        }
    }
    m_lijst.VoegToe(soort, tekst, helpOnderwerp, uint8_t{0}, persoon, link, index);
    if (soort == BlokkerendeWaarschuwing) m_magVerzenden = false;
}

void RegistreerControleRegel(TControleGroep groep, TControleRegel regel)
{
    Groepen()[static_cast<std::size_t>(GroepNummer(groep))].push_back({std::move(regel), {}});
}

void RegistreerPersoonsControleRegel(TControleGroep groep, TPersoonsControleRegel regel)
{
    Groepen()[static_cast<std::size_t>(GroepNummer(groep))].push_back({{}, std::move(regel)});
}

void WisControleRegels()
{
    for (auto& groep : Groepen()) groep.clear();
}

TAangifteControle* LopendeControle() { return Lopend(); }

void ControleerAangifteInhoud(TAangifteControle& c)
{
    const auto& documentNaam = AangifteControleDiensten().huidigeDocumentNaam;
    if (!documentNaam || documentNaam().isEmpty()) return;
    c.BepaalWerkwaarden();

    const int persoonGroep = static_cast<int>(TControleGroep::Persoon);
    const int partnerGroep = static_cast<int>(TControleGroep::PersoonPartner);
    const int perPersoonGroep = static_cast<int>(TControleGroep::PerPersoon);
    for (int groep = 1; groep <= AantalControleGroepen; ++groep) {
        if (groep == persoonGroep) {
            VoerPersoonsRegelsUit(c, persoonGroep, 0);
            continue;
        }
        if (groep == partnerGroep) {
            // Slot 9 is empty, so the partner's turn reads slot 8 again with person 1.
            if (c.MetPartner()) VoerPersoonsRegelsUit(c, persoonGroep, 1);
            continue;
        }
        if (groep == perPersoonGroep) {
            VoerPersoonsRegelsUit(c, groep, 0);
            if (c.MetPartner()) VoerPersoonsRegelsUit(c, groep, 1);
            // The group's rules about the pair follow the rules per person.
            for (const TRegistratie& r : Groepen()[static_cast<std::size_t>(groep)])
                if (r.regel) r.regel(c);
            continue;
        }
        for (const TRegistratie& r : Groepen()[static_cast<std::size_t>(groep)]) {
            if (r.regel) {
                r.regel(c);
            } else {
                // Two person rules A and B run here as A0, A1, B0, B1, while VoerPersoonsRegelsUit
                // gives A0, B0, A1, B1.
                r.persoonsRegel(c, 0);
                if (c.MetPartner()) r.persoonsRegel(c, 1);
            }
        }
    }
}

void ControleerAangifte(TWarningList& lijst, uint8_t viaVerzenden, uint8_t metStatusWaarschuwingen)
{
    lijst.Leeg();
    TAangifteControle controle(lijst, viaVerzenden == 1, metStatusWaarschuwingen == 1);
    // The running check is known to its rules until it ends, however it ends.
    struct TLopend {
        // A check started inside another one gives the outer run back when it ends, instead of
        // nullptr.
        TAangifteControle* vorige;
        explicit TLopend(TAangifteControle* c) : vorige(Lopend()) { Lopend() = c; }
        ~TLopend() { Lopend() = vorige; }
    } lopend(&controle);
    try {
        ControleerAangifteInhoud(controle);
    } catch (const std::exception& e) {
        // A check that stopped half-way has not examined the rest of the
        // return: sending stays forbidden until it runs through.
        const QString reden = FoutTekst(e);
        // The empty path skips the record search, so reporting a failure calls none of the
        // window's services.
        controle.VoegWaarschuwingToe(BlokkerendeWaarschuwing,
                                     QStringLiteral("De controle van de aangifte is niet voltooid: ") + reden,
                                     QString(), QString(), 0);
    }
    // Read after the catch, so the warning for a broken-off run counts.
    lijst.MagVerzenden = controle.MagVerzenden();
}
