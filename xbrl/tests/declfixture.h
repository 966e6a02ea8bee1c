#pragma once

// The declaration part built on its own over a small open return: a
// TOrvXBuilder with the part (or a part whose Bouw writes single tuples),
// the facts of the document by element, and a fixture that also clears the
// return-level data the part reads.

#include "aangiftefixture.h"
#include "bouwfixture.h"

#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/kantooridentiteit.h"
#include "returndoc/alimentatieontvangers.h"
#include "xbrl/aangiftesoftware.h"
#include "xbrl/idecldj.h"
#include "xbrl/xbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace decltest {

using xbrltest::TUitkomst;

// The declaration part with its Bouw replaced, to write single tuples.
class TProefDecl : public TIDeclDJ {
public:
    using TBouw = std::function<bool(TProefDecl&)>;
    explicit TProefDecl(TBouw bouw) : m_bouw(std::move(bouw)) {}
    bool Bouw() override { return m_bouw(*this); }

private:
    TBouw m_bouw;
};

template <class Deel>
TUitkomst BouwDeel(std::unique_ptr<Deel> deel, int persoon = 0)
{
    TOrvXBuilder b(persoon);
    TUitkomst u;
    const TXParams params = xbrltest::Params();  // the builder keeps a reference
    b.Start(u.regels, params);
    b.AddHolder(std::move(deel));
    u.ok = b.Build();
    u.document = DocumentTekst(u.regels);
    u.meldingen = b.Meldingen;
    return u;
}

inline TUitkomst BouwDecl(int persoon = 0) { return BouwDeel(MaakHolder<TIDeclDJ>(), persoon); }
inline TUitkomst BouwTuples(const TProefDecl::TBouw& bouw) { return BouwDeel(MaakHolder<TProefDecl>(bouw)); }

// The value of every fact of element `naam`, in document order.
inline QStringList Waarden(const TUitkomst& u, const QString& naam)
{
    QStringList r;
    const QString open = QLatin1Char('<') + naam + QLatin1Char(' ');
    for (const QString& l : u.Feiten()) {
        const QString t = l.trimmed();
        if (!t.startsWith(open)) continue;
        const int b = t.indexOf(QLatin1Char('>')) + 1;
        const int e = t.lastIndexOf(QLatin1String("</"));
        r << (e > b ? t.mid(b, e - b) : QString());
    }
    return r;
}
inline int Aantal(const TUitkomst& u, const QString& naam)
{
    int n = 0;
    const QString open = QLatin1Char('<') + naam;
    for (const QString& l : u.Feiten()) {
        const QString t = l.trimmed();
        if (t.startsWith(open + QLatin1Char(' ')) || t.startsWith(open + QLatin1Char('>'))) ++n;
    }
    return n;
}
// The whole line of the first fact of element `naam`.
inline QString Regel(const TUitkomst& u, const QString& naam)
{
    for (const QString& l : u.Feiten())
        if (l.trimmed().startsWith(QLatin1Char('<') + naam + QLatin1Char(' '))) return l.trimmed();
    return QString();
}

class DeclaratieTest : public xbrltest::AangifteTest {
protected:
    void SetUp() override
    {
        AangifteTest::SetUp();
        Wis();
    }
    void TearDown() override
    {
        Wis();
        AangifteTest::TearDown();
    }
    static void Wis()
    {
        ResetBerekeningsvariantGegevens();
        PersoonTekstTabellen().Wis();
        ResetAangifteSoftware();
        WisKantoorIdentiteit();
        ResetAlimentatieOntvangers();
        ResetAangifteRubrieken();
        ResetBox3Toestand();
    }
    // Row i of the buffer, counted as collected.
    static TSpecRegel& Rij(int i)
    {
        TSpecificatieRegels& b = SpecificatieRegels();
        b.AantalSpecificatieRegels = std::max(b.AantalSpecificatieRegels, i);
        return b.Regel(i);
    }
    static void Biljet(int soort, bool winst = false)
    {
        Item(0, 0, 674) = soort;
        Item(0, 0, 120) = winst ? 1000 : 0;
        RekenToestand().IsCBiljet[0] = soort == 6;
        RekenToestand().IsMBiljet[0] = soort == 7;
    }
};

}  // namespace decltest
