#pragma once

// The pre-send check of the open return: every problem it finds goes into a
// warning list as a warning with a kind; a kind-9 warning forbids sending.
// The check runs for sending (from the make-send-files dialog) and for
// inspection (the main form's check action). This is its frame: the entry
// point, the working values of one run (the partner flag, the blocking kind
// per person, the message prefixes), the resolution of a warning's link and
// the fixed order of the rule groups. The rules themselves register into
// their group at start-up.

#include <QString>

#include <cstdint>
#include <functional>

class TWarningList;

// What the check reads of the main window, registered by it at start-up.
struct TAangifteControleDiensten {
    // The main form's current document name; empty when no return is open.
    std::function<QString()> huidigeDocumentNaam;
    // The person's send medium is one that is filed electronically.
    std::function<bool(int persoon)> mediumInVerzendSet;
    // The table-of-contents record whose key text (path), or else whose
    // second text (code), contains the text; its index through the out value.
    std::function<bool(const QString& tekst, int& index)> zoekTocRecOpSleutel;
    std::function<bool(const QString& tekst, int& index)> zoekTocRec;
};
TAangifteControleDiensten& AangifteControleDiensten();

// The rule groups in the order they run.
enum class TControleGroep : int {
    Systeemdatum = 1,
    JongsteKind,
    KlantjaarEnMedium,
    WorkflowStatus,
    NietGezieneKaarten,
    LijfrentenEnLeningen,
    KapitaalverzekeringEnVerblijf,
    Persoon,  // 8 the declarant and 9 the partner: the same rules for each
    PersoonPartner,
    PersoonsnummersEnAdres,
    VerliesEnBox2en3,
    Persoonsgegevens,
    Buitenland,
    HuwelijksperiodeEnOverlijden,
    KantoorEnGebruiker,
    Rekeningnummers,
    Ondernemingen,
    EigenWoningEnZvw,
    VerplichteAanslag,
    TipsEnKortingen,
    Vermogen,
    LoonEnUitkeringen,
    Dividendbelasting,
    ExPartners,
    Toeslagen,
    PerPersoon,  // per person in turn, every rule of the group
    NotitiesEnOptimalisatie,
};
constexpr int AantalControleGroepen = 27;

// The working values of one run of the check.
class TAangifteControle {
public:
    TAangifteControle(TWarningList& lijst, bool viaVerzenden, bool metStatusWaarschuwingen);

    bool ViaVerzenden() const { return m_viaVerzenden; }
    bool MetStatusWaarschuwingen() const { return m_metStatusWaarschuwingen; }
    bool MagVerzenden() const { return m_magVerzenden; }
    bool MetPartner() const { return m_metPartner; }
    // The blocking kind of a person: 9 when the person's return goes out
    // electronically from the send dialog, otherwise 8.
    int K(int persoon) const;
    // K of the declarant, or with a partner the larger of both.
    int KBeide() const;
    // "Aangever - " and the partner kind's name + " - " (cut to 15) with a
    // partner; empty without one.
    QString Prefix(int persoon) const;

    // Adds a warning; a path links to the table-of-contents record whose key
    // or second text contains it, or stays as text when none does.
    void VoegWaarschuwingToe(int soort, const QString& tekst, const QString& pad, const QString& helpOnderwerp,
                             int persoon);

    // Values the rule groups pass to each other within one run.
    QString XXXOpmerking;
    QString NederlandsePeriodeTekst;
    int32_t ToeslagSectie = 0;
    int32_t ToeslagBlok = 0;

    // Computes the partner flag, the blocking kinds and the prefixes.
    void BepaalWerkwaarden();

private:
    TWarningList& m_lijst;
    bool m_viaVerzenden;
    bool m_metStatusWaarschuwingen;
    bool m_magVerzenden = true;
    bool m_metPartner = false;
    int m_k[2] = {8, 8};
    QString m_prefix[2];
};

using TControleRegel = std::function<void(TAangifteControle&)>;
using TPersoonsControleRegel = std::function<void(TAangifteControle&, int persoon)>;
// A rule of a group, run once at its place in the group.
void RegistreerControleRegel(TControleGroep groep, TControleRegel regel);
// A rule about one person. In the groups Persoon (the declarant's group 8,
// the partner's group 9) and PerPersoon all person rules of the group run for
// the declarant, then all for the partner; elsewhere the rule runs for the
// declarant and then for the partner at its own place. Partner runs only with
// a partner.
void RegistreerPersoonsControleRegel(TControleGroep groep, TPersoonsControleRegel regel);
void WisControleRegels();

// Empties the list, runs the check and stores its may-send flag. A failure
// inside the check adds a kind-9 warning, so an incompletely checked return
// cannot be sent.
void ControleerAangifte(TWarningList& lijst, uint8_t viaVerzenden, uint8_t metStatusWaarschuwingen);
// The body: nothing without an open return, otherwise the rule groups in order.
void ControleerAangifteInhoud(TAangifteControle& controle);
// The check that is running, for rules that read its working values; nullptr
// outside a check.
TAangifteControle* LopendeControle();
