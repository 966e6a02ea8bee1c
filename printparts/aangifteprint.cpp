#include "printparts/aangifteprint.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "printparts/aangiftesecties.h"
#include "printparts/taalmodus.h"

namespace {

// Calculation items of the person's block.
constexpr int kItemVertegenwoordiger = 2;  // section 0: the return has a representative
constexpr int kItemBiljetsoort = 674;      // final form kind of the person

// The print context (SpecificatieContext) of the form for as long as it lives: 0 again
// on every exit, also when a section raises.
class TAangifteContext {
public:
    TAangifteContext() { AfdrukStaat().SpecificatieContext = kSpecificatieContextAangifte; }
    ~TAangifteContext() { AfdrukStaat().SpecificatieContext = 0; }
    TAangifteContext(const TAangifteContext&) = delete;
    TAangifteContext& operator=(const TAangifteContext&) = delete;
};

void Roep(TAangifteSectie sectie, const TSectieAanroep& aanroep)
{
    if (const TSectieRoutine& routine = AangifteSectieRoutine(sectie)) routine(aanroep);
}

}  // namespace

QByteArray& KopAchtervoegsel()
{
    static QByteArray achtervoegsel;
    return achtervoegsel;
}

int AangifteBiljetsoort(int sectie, int persoon)
{
    const int32_t k = Item(sectie, persoon, kItemBiljetsoort);
    return k == 0 || k > rv::BiljetM ? rv::BiljetW : k;
}

void SchrijfAangifte()
{
    TAangifteContext context;
    const int p = OnderdeelStaat().AfdrukPersoon;
    const int s = RekenToestand().Berekeningsvariant[p];
    KopAchtervoegsel().clear();
    const int k = AangifteBiljetsoort(s, p);
    const TSectieAanroep aanroep{s, k, p, 0};
    const bool buitenland = k == rv::BiljetC || k == rv::BiljetM;

    Roep(TAangifteSectie::Persoonsgegevens, aanroep);
    if (k == rv::BiljetF || Item(0, p, kItemVertegenwoordiger) != 0) Roep(TAangifteSectie::Vertegenwoordiger, aanroep);
    if (buitenland) {
        KopAchtervoegsel() = KiesTaalTekst(QStringLiteral(" uit Nederland"), QStringLiteral(" from the Netherlands"));
        Roep(TAangifteSectie::WonenBuitenNederland, aanroep);
    }
    Roep(TAangifteSectie::FiscaalPartnerschap, aanroep);
    if (buitenland) Roep(TAangifteSectie::FiscaalPartnerVervolg, aanroep);
    for (const TSectieStap& stap : SectieVolgorde(k)) Roep(stap.sectie, {s, k, p, stap.periode});
}
