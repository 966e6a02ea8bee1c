/*
 * Looks up the given group among the login's groups; a failed read comes back as text in Fout with
 * an empty list, not as an exception.
 */
#include "shell/documentgroepkeuze.h"

#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/rechten.h"

TDocumentgroepKeuze DocumentgroepenVoorKeuze(TTavDataModule& dm, const QString& groep)
{
    TDocumentgroepKeuze keuze;
    if (!GetUserAccounts(dm, ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam, keuze.Groepen, false)) {
        keuze.Groepen.clear();
        keuze.Fout = QStringLiteral("Fout bij halen opslagtabellen:") + QStringLiteral("\n\r") + dm.LaatsteFout();
        return keuze;
    }
    const QString naam = GetDocumentgroepNaam(groep);
    // Without a match Index stays -1, and the name is then appended and selected.
    for (int i = 0; i < keuze.Groepen.size(); ++i)
        if (keuze.Groepen.at(i).compare(naam, Qt::CaseInsensitive) == 0) keuze.Index = i;
    if (keuze.Index < 0 && !naam.isEmpty()) {
        keuze.Groepen << naam;
        keuze.Index = static_cast<int>(keuze.Groepen.size()) - 1;
    }
    return keuze;
}
