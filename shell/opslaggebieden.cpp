/*
 * Defines the folder settings as one table of rows, gives the order for storing them, and writes a
 * single folder either for all users or for this user only. The table and the order are tied
 * together by the opslagrij constants, so a row's position is its identity and must not shift on
 * its own.
 */
#include "shell/opslaggebieden.h"

#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"
#include "shell/hoofdinstellingen.h"

const std::array<TOpslagRij, opslagrij::Aantal>& OpslagRijen()
{
    static const std::array<TOpslagRij, opslagrij::Aantal> rijen{{
        {"Opslaggebied kantoorgegevens", "Dir_Kantoor", "Opslaggebied kantoornaam"},
        {"Opslaggebied brieven", "Dir_Brieven", "Opslaggebied originelen brieven"},
        {"Opslaggebied tekstbestanden (o.a. rtf-/pdf-bestanden)", "Dir_Teksten", "Opslaggebied tekstbestanden"},
        {"Opslaggebied afdrukinstellingen", "Afdrukinstellingen", "Opslaggebied afdrukinstellingen"},
        {"Opslaggebied verzendverslagen", "Dir_Verzendverslag", "Opslaggebied verzendverslagen"},
        {"Opslaggebied DigiD-verzendbestanden (vanaf IB 2015 vervallen)", "EasyFileDir",
         "Opslaggebied DigiD-verzendbestanden"},
    }};
    return rijen;
}

const std::array<int, opslagrij::Aantal>& OpslagVolgorde()
{
    using namespace opslagrij;
    // The entries are row indices (0, 5, 3, 1, 2, 4), each row once. A new row must be added here
    // too, or the dialog's OK never stores it.
    static const std::array<int, Aantal> volgorde{Kantoor, DigiD, Afdruk, Brieven, Teksten, Verzendverslag};
    return volgorde;
}

void BewaarOpslaggebied(THoofdInstellingen& instellingen, const QString& sectie, const QString& sleutel,
                        const QString& map, bool alleGebruikers)
{
    if (alleGebruikers) {
        instellingen.SchrijfIniMap(sectie, sleutel, map);
        return;
    }
    WriteDirectory(instellingen.GetIniBestand(), sectie, sleutel, map);
    // If the key stayed in the network file, the dialog would show the folder as set for all users
    // the next time it opens.
    if (TTavIniFile* netwerk = instellingen.NetwerkIni(); netwerk && instellingen.NetwerkIniSchrijfbaar)
        netwerk->DeleteKey(sectie, sleutel);
}
