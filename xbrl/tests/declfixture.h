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

using xbrltest::Aantal;
using xbrltest::BouwDeel;
using xbrltest::Regel;
using xbrltest::Waarden;

inline TUitkomst BouwDecl(int persoon = 0) { return BouwDeel(MaakHolder<TIDeclDJ>(), persoon); }
inline TUitkomst BouwTuples(const TProefDecl::TBouw& bouw) { return BouwDeel(MaakHolder<TProefDecl>(bouw)); }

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
