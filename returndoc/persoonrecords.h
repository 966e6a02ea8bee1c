#pragma once

// The personal data of the open return: per person (0 declarant, 1 partner)
// 200 numbered text fields 10001..10200 of at most 40 characters, the 50
// general answers 11001..11050 and per person 125 answers 12001..12125 of one
// character ("j" yes, "n" no, a letter of a choice; empty is unanswered).
// Screens bind to the numbers, the calculation reads answers by number and the
// return stream writes them in number order; the names of the numbers are in
// persoonveldnamen.h.
//
// There is one open return, so there is one instance of all of it, owned by
// TPersoonGegevens and reached through PersoonGegevens(). Every number and
// person index is range checked (ERangeError).
//
// Field 10059 (P_Pincode) keeps its slot but never holds a value: a filing PIN
// is not kept in clear in the return, so whatever is written there is stored
// as an empty text.

#include "foundation/checkedint.h"
#include "foundation/kortetekst.h"
#include "foundation/recordbytes.h"
#include "returndoc/persoonveldnamen.h"

#include <QString>

#include <array>
#include <memory>

namespace pr {
constexpr int Aangever = 0;
constexpr int Partner = 1;

constexpr int EersteVeld = 10001;
constexpr int LaatsteVeld = 10200;
constexpr int AantalVelden = LaatsteVeld - EersteVeld + 1;  // 200
constexpr int VeldLengte = 40;

constexpr int EersteAlgemeenAntwoord = 11001;
constexpr int LaatsteAlgemeenAntwoord = 11050;
constexpr int AantalAlgemeneAntwoorden = LaatsteAlgemeenAntwoord - EersteAlgemeenAntwoord + 1;  // 50

constexpr int EerstePersoonAntwoord = 12001;
constexpr int LaatstePersoonAntwoord = 12125;
constexpr int AantalPersoonAntwoorden = LaatstePersoonAntwoord - EerstePersoonAntwoord + 1;  // 125

// Sizes of the three further person buffers that are cleared with the records.
constexpr int Buffer1Grootte = 52;
constexpr int Buffer2Grootte = 52;
constexpr int Buffer3Grootte = 160;
}  // namespace pr

using TPersoonVeld = TKorteTekst<pr::VeldLengte>;
using TAntwoord = TKorteTekst<1>;

// One person's 200 fields. A field's text is decoded once and kept while the
// stored bytes stay the same: the calculation reads the same fields on every
// pass, and comparing the bytes is far cheaper than decoding them.
class TPersoonRecord {
public:
    QString Veld(int nummer) const
    {
        const TPersoonVeld& veld = m_velden[nummer];
        const auto i = static_cast<std::size_t>(nummer - pr::EersteVeld);
        if (!m_tekstBekend[i] || !(m_gelezen[i] == veld)) {
            m_teksten[i] = veld.Tekst();
            m_gelezen[i] = veld;
            m_tekstBekend[i] = true;
        }
        return m_teksten[i];
    }
    const TPersoonVeld& VeldOpslag(int nummer) const { return m_velden[nummer]; }
    // The stored field itself, for a screen control bound to it; the PIN
    // field 10059 is never handed out (ERangeError). A control writes into
    // it directly: the kept text is checked against the stored bytes on
    // every read, so it never goes stale.
    TPersoonVeld& BindbaarVeld(int nummer);
    // Upper-cases a plain ASCII field where it is stored (see
    // TKorteTekst::HoofdlettersAscii); false for any other field.
    bool HoofdlettersAscii(int nummer);
    // Cut to 40 characters; field 10059 always stays empty.
    void ZetVeld(int nummer, const QString& tekst);
    void Wis();

private:
    ib::BereikArray<TPersoonVeld, pr::EersteVeld, pr::LaatsteVeld> m_velden;
    mutable std::array<QString, pr::AantalVelden> m_teksten;
    mutable std::array<bool, pr::AantalVelden> m_tekstBekend{};
    // The stored bytes each kept text was decoded from.
    mutable std::array<TPersoonVeld, pr::AantalVelden> m_gelezen;
};

using TAlgemeneAntwoorden = ib::BereikArray<TAntwoord, pr::EersteAlgemeenAntwoord, pr::LaatsteAlgemeenAntwoord>;
using TPersoonAntwoordenVanPersoon =
    ib::BereikArray<TAntwoord, pr::EerstePersoonAntwoord, pr::LaatstePersoonAntwoord>;

class TPersoonGegevens {
public:
    TPersoonGegevens();

    // PersoonRecords: made by MaakPersoonRecords, released by VrijPersoonRecords.
    bool RecordsAangemaakt() const { return m_records != nullptr; }
    // The record of person 0 or 1; an error when the records are not made.
    TPersoonRecord& Record(int persoon)
    {
        if (!m_records) GooiNietAangemaakt();
        return (*m_records)[static_cast<std::size_t>(ib::ChkIndex(persoon, 0, 1))];
    }
    const TPersoonRecord& Record(int persoon) const
    {
        if (!m_records) GooiNietAangemaakt();
        return (*m_records)[static_cast<std::size_t>(ib::ChkIndex(persoon, 0, 1))];
    }

    TAlgemeneAntwoorden AlgemeneAntwoorden;
    ib::BereikArray<TPersoonAntwoordenVanPersoon, 0, 1> PersoonAntwoorden;

    // The default period texts of the box cards: "01/01" and "31/12", each
    // followed by one character 0 (six characters).
    TKorteTekst<10> PeriodeBegin;
    TKorteTekst<10> PeriodeEinde;

    // Person buffers filled by the calculation and the screens.
    ib::TRecordBytes Buffer1{pr::Buffer1Grootte};
    ib::TRecordBytes Buffer2{pr::Buffer2Grootte};
    ib::TRecordBytes Buffer3{pr::Buffer3Grootte};

    // The configured one-letter program code (ProgrammaCode).
    QChar ProgrammaCodeLetter{u'e'};

private:
    friend void MaakPersoonRecords();
    friend void VrijPersoonRecords();
    [[noreturn]] static void GooiNietAangemaakt();
    std::unique_ptr<std::array<TPersoonRecord, 2>> m_records;
};

// The one instance, and its reset to the start state (records not made, all
// answers empty, default periods) for tests. Inline: the calculation reads
// fields and answers all the time.
namespace printern {
extern TPersoonGegevens* Gegevens;  // the instance once it exists
TPersoonGegevens& MaakGegevens();
}  // namespace printern
inline TPersoonGegevens& PersoonGegevens()
{
    return printern::Gegevens ? *printern::Gegevens : printern::MaakGegevens();
}
void ResetPersoonGegevens();

// Allocate / release the two person records; each does nothing when the
// records are already in that state. New records are empty.
void MaakPersoonRecords();
void VrijPersoonRecords();

// Clears both person records, the person answers, the general answers and the
// three buffers.
void LeegPersoonGegevens();

// Field, general answer and person answer by number.
QString PersoonVeld(int persoon, int nummer);
// The same read without building a QString: a field decoded on the stack
// (valid for the full expression that reads it), an answer as its stored
// character (0 when unanswered), compared with a letter as it is.
inline TStapelTekst<pr::VeldLengte> PersoonVeldTekst(int persoon, int nummer)
{
    return PersoonGegevens().Record(persoon).VeldOpslag(nummer).Stapel();
}
inline bool PersoonVeldLeeg(int persoon, int nummer) { return PersoonGegevens().Record(persoon).VeldOpslag(nummer).IsLeeg(); }
inline char AlgemeenAntwoordTeken(int nummer) { return PersoonGegevens().AlgemeneAntwoorden[nummer].Teken(); }
inline char PersoonAntwoordTeken(int persoon, int nummer)
{
    return PersoonGegevens().PersoonAntwoorden[persoon][nummer].Teken();
}

// An answer as the calculation reads it: the stored character, compared with
// a text without building a QString; it converts to the text that
// PersoonAntwoord and AlgemeenAntwoord give where a text is needed.
class TAntwoordWaarde {
public:
    explicit TAntwoordWaarde(const TAntwoord& antwoord)
        : m_teken(QChar(ib::Cp1252NaarUnicode(static_cast<unsigned char>(antwoord.Teken())))),
          m_leeg(antwoord.IsLeeg())
    {
    }

    bool isEmpty() const { return m_leeg; }
    QString Tekst() const { return m_leeg ? ib::VanCp1252(nullptr, 0) : QString(m_teken); }
    operator QString() const { return Tekst(); }

    bool operator==(QStringView tekst) const
    {
        return m_leeg ? tekst.isEmpty() : tekst.size() == 1 && tekst[0] == m_teken;
    }
    bool operator==(const QString& tekst) const { return *this == QStringView(tekst); }
    bool operator==(QLatin1StringView tekst) const
    {
        return m_leeg ? tekst.isEmpty() : tekst.size() == 1 && QChar(tekst[0]) == m_teken;
    }
    template <std::size_t N>
    bool operator==(const char16_t (&tekst)[N]) const
    {
        return *this == QStringView(tekst);
    }

private:
    QChar m_teken;
    bool m_leeg;
};

inline TAntwoordWaarde AlgemeenAntwoordWaarde(int nummer)
{
    return TAntwoordWaarde(PersoonGegevens().AlgemeneAntwoorden[nummer]);
}
inline TAntwoordWaarde PersoonAntwoordWaarde(int persoon, int nummer)
{
    return TAntwoordWaarde(PersoonGegevens().PersoonAntwoorden[persoon][nummer]);
}
void ZetPersoonVeld(int persoon, int nummer, const QString& tekst);
QString AlgemeenAntwoord(int nummer);
void ZetAlgemeenAntwoord(int nummer, const QString& tekst);
QString PersoonAntwoord(int persoon, int nummer);
void ZetPersoonAntwoord(int persoon, int nummer, const QString& tekst);

// 1 for 0 and 0 for 1.
int AnderePersoon(int persoon);

// Full name: fields 10114, 10115 (when filled) and 10021 joined by single blanks.
QString PersoonNaam(int persoon);

// The person whose address applies: the declarant for the partner when general
// answer 11049 is exactly "j", otherwise the person itself.
int AdresPersoon(int persoon);

// Street, house number and addition of AdresPersoon(persoon); an addition that
// begins with a digit gets a blank before it.
QString PersoonAdres(int persoon);

// The partner lives at the declarant's address (see the .cpp for the rule).
bool PartnerOpZelfdeAdres();

// Declarant's and partner's field equal after normalising (accents removed,
// lower case, letters and digits only).
bool VeldGelijkBijPartner(int nummer);

// The date of death (10020) is filled and lies in the tax year.
bool OverledenIn2021(int persoon);

// Sets the default period texts to "01/01" and "31/12".
void InitPeriode();
// InitPeriode; for a person who died in the tax year, the period end becomes
// the day and month of death ("dd/mm").
void ZetPeriodeEinde(int persoon);
// The last day of the person's period in the tax year as "dd-mm-jjjj": the
// date of death for a person who died in the tax year, else 31 December.
QString PeriodeEindeDatum(int persoon);

// The later of two date texts "ddmmyyyy"; an invalid one yields the other,
// both invalid an empty text, equal dates the first.
QString LaatsteDatum(const QString& eerste, const QString& tweede);

bool IsDatumVeld(int nummer);
bool IsPeriodeVeld(int nummer);

// "Aanbiedingsbrief" + the number (when not 0) + ".rtf".
QString AanbiedingsbriefBestandsnaam(int nummer);

// The configured one-letter program code (initially "e") followed by a blank.
QString ProgrammaCode();
void ZetProgrammaCodeLetter(QChar letter);

// The letter "A" + n (n taken modulo 128).
QChar VolgLetter(int n);

// Name of print part 0..23 (the heading form when `kop` is set and the part
// has one); empty for other parts.
QString AfdrukOnderdeelNaam(int onderdeel, bool kop);
