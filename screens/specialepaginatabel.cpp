/*
 * Describes the hand-built pages as constant tables and turns their rows into places where values
 * live. A page takes the rows of its box, tells grid, radio group or label from each control name,
 * and has each row resolved for the person on screen into a person, section and block; loss years
 * and the values in the return's tables get their places from functions of their own. A page's
 * kind number also selects the calculation to run and, for some pages, a row counter. The lookups
 * hand out views of the constant tables, so rows of one box must stand together.
 */
#include "screens/specialepaginatabel.h"

#include "calc/aangiftetabellen.h"
#include "calc/herberekening.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekperperiode.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/lijfrentepremies.h"
#include "calc/steps/persoonsgebondenaftrek.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/slotposten.h"
#include "calc/steps/winstpersoon.h"
#include "calc/verliesverrekening.h"
#include "calc/winstoverdracht.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/persoonrecords.h"
#include "screens/orvschermlogica.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using B = TPaginaBron;
using W = TPaginaWie;

// Makes a row for a control that holds a single value. Without further arguments the row follows
// the person on screen and uses section 0; a row that belongs to one fixed person or to both
// together names that in wie. A control may occur in several rows of the main table when it is
// listed once for each person under different names, as clWinstA and clWinstE are.
constexpr TPaginaKoppeling K(const char* doos, const char* control, B bron, int nummer, W wie = W::Huidig,
                             int sectie = 0)
{
    // The two closing values of -1 stand for column and row and mark that this is no grid cell.
    // The casts are explicit, so a number that does not fit is changed without a compile error:
    // nummer has to stay within 32767, and the highest one in the table is 10180. The values are
    // given by position, so this list and the one in Cel must change along with the fields of
    // TPaginaKoppeling.
    return {doos, control, bron, static_cast<int16_t>(nummer), wie, static_cast<int8_t>(sectie), -1, -1};
}
// A cell of a column grid.
constexpr TPaginaKoppeling Cel(const char* doos, const char* control, int kolom, int rij, B bron, int nummer,
                               W wie = W::Huidig, int sectie = 0)
{
    // Column and row are counted from 0, column first. Cel("0965.00", "kgOndVermFOR", 1, 2,
    // B::Invoer, 6588) is therefore the third row of the second column, the one headed "VOF e.d.
    // **". They come early in the parameters but last in the record, so swapping two of these
    // integers compiles and quietly ties the value to another cell. Both are stored in eight bits,
    // which limits a grid to indexes up to 127.
    return {doos, control, bron, static_cast<int16_t>(nummer), wie, static_cast<int8_t>(sectie),
            static_cast<int8_t>(kolom), static_cast<int8_t>(rij)};
}

// The short names keep the table readable. A fixes a row to person 0, whoever is on screen, which
// is how the pages with two columns can show both persons at the same time.
constexpr W A = W::Aangever;
// Fixes a row to person 1 in the same way, also for the choice of the calculation variant when the
// section is Eigen.
constexpr W E = W::Partner;
// Points a row at the joint block of the calculation results instead of that of one person.
// ResolveerAdres leaves the person in the address as the one on screen, so it is the block that
// makes the value a joint one. The rows that use it in the table also give section 1.
constexpr W S = W::Samen;
// Not a section number itself but a marker: ResolveerAdres replaces it with the calculation
// variant that the row's person has at that moment. An address that was resolved earlier keeps the
// old variant, so rows with this marker have to be resolved again after the variant changes. Rows
// with a plain 0 or 1 stay on that section whatever the variant is.
constexpr int Eigen = SectieEigen;

// clang-format off
constexpr std::array kKoppelingen{
    // Reisaftrek openbaar vervoer
    K("0200.00", "clReisBruto", B::Reken, 58), K("0200.00", "clRKforfait", B::Reken, 57),
    K("0200.00", "clOntvVerg", B::Reken, 59), K("0200.00", "clTotreisKost", B::Reken, 55),

    // Overzicht inkomen: both persons
    K("0100.00", "clWinstA", B::Reken, 11, A), K("0100.00", "clWinstE", B::Reken, 11, E),
    K("0100.00", "clLoonA", B::Reken, 50, A), K("0100.00", "clLoonE", B::Reken, 50, E),
    K("0100.00", "clAOWA", B::Reken, 42, A), K("0100.00", "clAOWE", B::Reken, 42, E),
    K("0100.00", "clLoonBtA", B::Reken, 44, A), K("0100.00", "clLoonBtE", B::Reken, 44, E),
    K("0100.00", "clReisZeeA", B::Reken, 55, A), K("0100.00", "clReisZeeE", B::Reken, 55, E),
    K("0100.00", "clnevenAlphaA", B::Reken, 409, A), K("0100.00", "clnevenAlphaE", B::Reken, 409, E),
    K("0100.00", "clPUA", B::Reken, 91, A), K("0100.00", "clPUE", B::Reken, 91, E),
    K("0100.00", "ClOverigPPa", B::Reken, 110, A), K("0100.00", "ClOVerigPPE", B::Reken, 110, E),
    K("0100.00", "clPersPremieA", B::Reken, 406, A), K("0100.00", "clPersPremieE", B::Reken, 406, E),
    K("0100.00", "clPersPostTotA", B::Reken, 109, A), K("0100.00", "clPersPostTotE", B::Reken, 109, E),
    K("0100.00", "cl_wonA", B::Reken, 149, A, Eigen), K("0100.00", "cl_wonE", B::Reken, 149, E, Eigen),
    K("0100.00", "Cl_pgaA", B::Reken, 424, A, Eigen), K("0100.00", "Cl_pgaE", B::Reken, 424, E, Eigen),
    K("0100.00", "Cl_abA", B::Reken, 193, A, Eigen), K("0100.00", "Cl_AbE", B::Reken, 193, E, Eigen),
    K("0100.00", "Cl_wonSam", B::Reken, 149, S, 1), K("0100.00", "Cl_pgasam", B::Reken, 424, S, 1),
    K("0100.00", "Cl_abSam", B::Reken, 193, S, 1),
    K("0100.00", "ClVErliesAang", B::Invoer, 6193, A), K("0100.00", "ClVErliesEcht", B::Invoer, 6193, E),

    // Specifieke zorgkosten
    K("1430.00", "ClMedicijnA", B::Reken, 340, A), K("1430.00", "ClMedicijnE", B::Reken, 340, E),
    K("1430.00", "ClAanpassingA", B::Reken, 341, A), K("1430.00", "ClAanpassingE", B::Reken, 341, E),
    K("1430.00", "ClGezVervoerA", B::Reken, 355, A), K("1430.00", "ClGezVervoerE", B::Reken, 355, E),
    K("1430.00", "ClGezKledAwbzA", B::Reken, 356, A), K("1430.00", "ClGezKledAwbzE", B::Reken, 356, E),
    K("1430.00", "ClGeneesEnHeelA", B::Reken, 347, A), K("1430.00", "ClGeneesEnHeelE", B::Reken, 347, E),
    K("1430.00", "ClReiskostenA", B::Reken, 348, A), K("1430.00", "ClReiskostenE", B::Reken, 348, E),
    K("1430.00", "CLFysiekA", B::Reken, 357, A), K("1430.00", "ClFysiekE", B::Reken, 357, E),
    K("1430.00", "clDrempelHulpA", B::Reken, 350, A), K("1430.00", "clDrempelHulpE", B::Reken, 350, E),
    K("1430.00", "ClVerhogingA", B::Reken, 360, A), K("1430.00", "ClVerhogingE", B::Reken, 360, E),
    K("1430.00", "clTotBuitA", B::Reken, 361, A), K("1430.00", "clTotBuitE", B::Reken, 361, E),
    K("1430.00", "clDrempelZiekA", B::Reken, 362, A), K("1430.00", "clDrempelZiekE", B::Reken, 362, E),
    K("1430.00", "clTotAftrekA", B::Reken, 363, A), K("1430.00", "clTotAftrekE", B::Reken, 363, E),
    K("1430.00", "clHandicapAfA", B::Reken, 338, A), K("1430.00", "clHandicapAfE", B::Reken, 338, E),
    K("1430.00", "ClDrempelInkA", B::Reken, 420, A), K("1430.00", "ClDrempelINkE", B::Reken, 420, E),
    K("1430.00", "ClFysiekS", B::Reken, 357, S, 1), K("1430.00", "clDrempelHulpS", B::Reken, 350, S, 1),
    K("1430.00", "ClVerhogingS", B::Reken, 360, S, 1), K("1430.00", "clTotBuitS", B::Reken, 361, S, 1),
    K("1430.00", "clDrempelZiekS", B::Reken, 362, S, 1), K("1430.00", "clTotAftrekS", B::Reken, 363, S, 1),
    K("1430.00", "clHandicapAfS", B::Reken, 338, S, 1), K("1430.00", "ClDrempelInkS", B::Reken, 420, S, 1),

    // Toename oudedagsreserve
    K("0965.00", "ergUrenFor", B::Antwoord, 49), K("0965.00", "ergWelFOR", B::Antwoord, 22),
    Cel("0965.00", "kgOndVermFOR", 0, 0, B::Invoer, 6581), Cel("0965.00", "kgOndVermFOR", 0, 1, B::Invoer, 6582),
    Cel("0965.00", "kgOndVermFOR", 0, 2, B::Invoer, 6583), Cel("0965.00", "kgOndVermFOR", 1, 0, B::Invoer, 6586),
    Cel("0965.00", "kgOndVermFOR", 1, 1, B::Invoer, 6587), Cel("0965.00", "kgOndVermFOR", 1, 2, B::Invoer, 6588),
    Cel("0965.00", "kgOndVermFOR", 2, 0, B::Invoer, 6591), Cel("0965.00", "kgOndVermFOR", 2, 1, B::Invoer, 6592),
    Cel("0965.00", "kgOndVermFOR", 2, 2, B::Invoer, 6593), Cel("0965.00", "kgOndVermFOR", 3, 0, B::Invoer, 6596),
    Cel("0965.00", "kgOndVermFOR", 3, 1, B::Invoer, 6597), Cel("0965.00", "kgOndVermFOR", 3, 2, B::Invoer, 6598),
    Cel("0965.00", "KgVerhogenMet", 0, 0, B::Invoer, 6601),
    Cel("0965.00", "kgPensTLVwinst", 0, 0, B::Invoer, 6019), Cel("0965.00", "kgPensTLVwinst", 1, 0, B::Invoer, 6065),
    Cel("0965.00", "kgInhaalToe", 0, 0, B::Invoer, 6067),
    K("0965.00", "clDotatieRm", B::Invoer, 6066), K("0965.00", "clDotatieRm2", B::Invoer, 6066),
    K("0965.00", "clWinstFOR", B::Invoer, 6303), K("0965.00", "clWinstForIncPP", B::Invoer, 6304),
    K("0965.00", "clFORToeWinst", B::Invoer, 6305), K("0965.00", "clPensTLVwinst", B::Invoer, 6065),
    K("0965.00", "clDotatie", B::Invoer, 6085), K("0965.00", "ClvofsHL", B::Invoer, 6703),

    // Afnames en stand oudedagsreserve
    Cel("0966.00", "Kgonbelast", 0, 0, B::Veld, 10079), Cel("0966.00", "kgDoorschuif", 0, 0, B::Invoer, 6309),
    K("0966.00", "ergTweedeJaarGeenUren", B::Antwoord, 34), K("0966.00", "ergOndGestaakt", B::Antwoord, 48),
    K("0966.00", "ClOndvermEind", B::Invoer, 6600), K("0966.00", "cltoetsfor", B::Invoer, 6169),
    K("0966.00", "Cltoetsfor2", B::Invoer, 6169), K("0966.00", "ClToetsVerpl", B::Invoer, 6199),
    K("0966.00", "ClForBegin", B::Invoer, 6598), K("0966.00", "clToevoeging", B::Invoer, 6085),
    K("0966.00", "clForFict", B::Invoer, 6071), K("0966.00", "clFORlijf", B::Invoer, 6073),
    K("0966.00", "clFORverplAfname", B::Invoer, 6310), K("0966.00", "clFOReind", B::Invoer, 6082),
    K("0966.00", "clFORwinst", B::Invoer, 6087),

    // Investeringsregelingen
    Cel("0950.00", "kgInvest", 0, 0, B::Invoer, 6250), Cel("0950.00", "kgInvest", 0, 1, B::Invoer, 6251),
    Cel("0950.00", "kgInvest", 0, 2, B::Invoer, 6219), Cel("0950.00", "kgInvest", 0, 3, B::Invoer, 6252),
    K("0950.00", "ClMileuEnergie", B::Invoer, 6229), K("0950.00", "clTotInvest", B::Invoer, 6253),
    K("0950.00", "ergInvestOvernemen", B::Antwoord, 70), K("0950.00", "ErgHirNietTellen", B::Antwoord, 120),
    K("0950.00", "ErgNaasteVerwant", B::Antwoord, 121), K("0950.00", "ErgNalatenschap", B::Antwoord, 122),
    K("0950.00", "ErgAfdrukInvest", B::Antwoord, 103),

    // Eigen woning - overzicht
    K("1100.00", "ErgHelftUItkeringWoning", B::Antwoord, 118),
    Cel("1100.00", "KgLeningDerdenNldPeriode", 0, 0, B::Invoer, 6197),
    K("1100.00", "clEWforfait", B::Reken, 131), K("1100.00", "clKapVerz", B::Reken, 132),
    K("1100.00", "clHuurink", B::Reken, 133), K("1100.00", "clHypotheek", B::Reken, 150),
    K("1100.00", "ClWonKosten", B::Reken, 151), K("1100.00", "ClWoningDerden", B::Reken, 831),
    K("1100.00", "clErfPacht", B::Reken, 137), K("1100.00", "ClWonRenteRestschuld", B::Reken, 136),
    K("1100.00", "clTotwoning", B::Reken, 139), K("1100.00", "ClGeringeWS", B::Reken, 148),
    K("1100.00", "ClWoningSaldo", B::Reken, 149), K("1100.00", "ClSchuldWoning3112", B::Reken, 140),
    K("1100.00", "ClSchuldwoningVroeger3112", B::Reken, 144),
    K("1100.00", "ClSchuldWoningAnderen3112", B::Invoer, 6194),

    // Overige inkomsten
    K("0500.00", "ClKapverza", B::Reken, 103, A), K("0500.00", "ClKapverzE", B::Reken, 103, E),
    K("0500.00", "ClToOVTOa", B::Reken, 101, A), K("0500.00", "ClTotOvToE", B::Reken, 101, E),
    K("0500.00", "ClToPA", B::CodeSamen, 1102, A), K("0500.00", "Cltope", B::CodeSamen, 1102, E),
    K("0500.00", "CltodA", B::CodeSamen, 1103, A), K("0500.00", "ClToDE", B::CodeSamen, 1103, E),
    K("0500.00", "CltomA", B::CodeSamen, 1104, A), K("0500.00", "CltomE", B::CodeSamen, 1104, E),
    K("0500.00", "CltosA", B::CodeSamen, 1105, A), K("0500.00", "CltosE", B::CodeSamen, 1105, E),
    K("0500.00", "CltobA", B::CodeSamen, 1106, A), K("0500.00", "Cltobe", B::CodeSamen, 1106, E),
    K("0500.00", "ClTgifta", B::CodeSamen, 1109, A), K("0500.00", "Cltgifte", B::CodeSamen, 1109, E),

    // Box 3: Bezittingen en schulden (18 rows of two columns per person)
    Cel("3000.00", "kgBox3A", 0, 0, B::Reken, 299, A), Cel("3000.00", "kgBox3A", 1, 0, B::Reken, 249, A),
    Cel("3000.00", "kgBox3A", 0, 1, B::Reken, 300, A), Cel("3000.00", "kgBox3A", 1, 1, B::Reken, 250, A),
    Cel("3000.00", "kgBox3A", 0, 2, B::Reken, 301, A), Cel("3000.00", "kgBox3A", 1, 2, B::Reken, 251, A),
    Cel("3000.00", "kgBox3A", 0, 3, B::Reken, 302, A), Cel("3000.00", "kgBox3A", 1, 3, B::Reken, 252, A),
    Cel("3000.00", "kgBox3A", 0, 4, B::Reken, 303, A), Cel("3000.00", "kgBox3A", 1, 4, B::Reken, 253, A),
    Cel("3000.00", "kgBox3A", 0, 5, B::Reken, 304, A), Cel("3000.00", "kgBox3A", 1, 5, B::Reken, 254, A),
    Cel("3000.00", "kgBox3A", 0, 6, B::Reken, 305, A), Cel("3000.00", "kgBox3A", 1, 6, B::Reken, 255, A),
    Cel("3000.00", "kgBox3A", 0, 7, B::Reken, 306, A), Cel("3000.00", "kgBox3A", 1, 7, B::Reken, 256, A),
    Cel("3000.00", "kgBox3A", 0, 8, B::Reken, 307, A), Cel("3000.00", "kgBox3A", 1, 8, B::Reken, 257, A),
    Cel("3000.00", "kgBox3A", 0, 9, B::Reken, 308, A), Cel("3000.00", "kgBox3A", 1, 9, B::Reken, 258, A),
    Cel("3000.00", "kgBox3A", 0, 10, B::Reken, 309, A), Cel("3000.00", "kgBox3A", 1, 10, B::Reken, 259, A),
    Cel("3000.00", "kgBox3A", 0, 11, B::Reken, 877, A), Cel("3000.00", "kgBox3A", 1, 11, B::Reken, 876, A),
    Cel("3000.00", "kgBox3A", 0, 12, B::Reken, 289, A), Cel("3000.00", "kgBox3A", 1, 12, B::Reken, 288, A),
    Cel("3000.00", "kgBox3A", 0, 13, B::Reken, 865, A), Cel("3000.00", "kgBox3A", 1, 13, B::Reken, 871, A),
    Cel("3000.00", "kgBox3A", 0, 14, B::Reken, 866, A), Cel("3000.00", "kgBox3A", 1, 14, B::Reken, 872, A),
    Cel("3000.00", "kgBox3A", 0, 15, B::Reken, 867, A), Cel("3000.00", "kgBox3A", 1, 15, B::Reken, 873, A),
    Cel("3000.00", "kgBox3A", 0, 16, B::Reken, 868, A), Cel("3000.00", "kgBox3A", 1, 16, B::Reken, 874, A),
    Cel("3000.00", "kgBox3A", 0, 17, B::Reken, 880, A), Cel("3000.00", "kgBox3A", 1, 17, B::Reken, 879, A),
    Cel("3000.00", "kgBox3E", 0, 0, B::Reken, 299, E), Cel("3000.00", "kgBox3E", 1, 0, B::Reken, 249, E),
    Cel("3000.00", "kgBox3E", 0, 1, B::Reken, 300, E), Cel("3000.00", "kgBox3E", 1, 1, B::Reken, 250, E),
    Cel("3000.00", "kgBox3E", 0, 2, B::Reken, 301, E), Cel("3000.00", "kgBox3E", 1, 2, B::Reken, 251, E),
    Cel("3000.00", "kgBox3E", 0, 3, B::Reken, 302, E), Cel("3000.00", "kgBox3E", 1, 3, B::Reken, 252, E),
    Cel("3000.00", "kgBox3E", 0, 4, B::Reken, 303, E), Cel("3000.00", "kgBox3E", 1, 4, B::Reken, 253, E),
    Cel("3000.00", "kgBox3E", 0, 5, B::Reken, 304, E), Cel("3000.00", "kgBox3E", 1, 5, B::Reken, 254, E),
    Cel("3000.00", "kgBox3E", 0, 6, B::Reken, 305, E), Cel("3000.00", "kgBox3E", 1, 6, B::Reken, 255, E),
    Cel("3000.00", "kgBox3E", 0, 7, B::Reken, 306, E), Cel("3000.00", "kgBox3E", 1, 7, B::Reken, 256, E),
    Cel("3000.00", "kgBox3E", 0, 8, B::Reken, 307, E), Cel("3000.00", "kgBox3E", 1, 8, B::Reken, 257, E),
    Cel("3000.00", "kgBox3E", 0, 9, B::Reken, 308, E), Cel("3000.00", "kgBox3E", 1, 9, B::Reken, 258, E),
    Cel("3000.00", "kgBox3E", 0, 10, B::Reken, 309, E), Cel("3000.00", "kgBox3E", 1, 10, B::Reken, 259, E),
    Cel("3000.00", "kgBox3E", 0, 11, B::Reken, 877, E), Cel("3000.00", "kgBox3E", 1, 11, B::Reken, 876, E),
    Cel("3000.00", "kgBox3E", 0, 12, B::Reken, 289, E), Cel("3000.00", "kgBox3E", 1, 12, B::Reken, 288, E),
    Cel("3000.00", "kgBox3E", 0, 13, B::Reken, 865, E), Cel("3000.00", "kgBox3E", 1, 13, B::Reken, 871, E),
    Cel("3000.00", "kgBox3E", 0, 14, B::Reken, 866, E), Cel("3000.00", "kgBox3E", 1, 14, B::Reken, 872, E),
    Cel("3000.00", "kgBox3E", 0, 15, B::Reken, 867, E), Cel("3000.00", "kgBox3E", 1, 15, B::Reken, 873, E),
    Cel("3000.00", "kgBox3E", 0, 16, B::Reken, 868, E), Cel("3000.00", "kgBox3E", 1, 16, B::Reken, 874, E),
    Cel("3000.00", "kgBox3E", 0, 17, B::Reken, 880, E), Cel("3000.00", "kgBox3E", 1, 17, B::Reken, 879, E),

    // Premies voor inkomensvoorzieningen
    K("0600.00", "ErgPremiesNaEmigratieA", B::Antwoord, 86, A), K("0600.00", "ErgPremiesNaEmigratieE", B::Antwoord, 86, E),
    K("0600.00", "ClAllePremiesA", B::CodeSamen, 1183, A), K("0600.00", "ClAllePremiesE", B::CodeSamen, 1183, E),
    K("0600.00", "clLijfRJrr", B::Reken, 118, A), K("0600.00", "clLijfRJrrE", B::Reken, 118, E),
    K("0600.00", "clLijfRresr", B::Reken, 119, A), K("0600.00", "clLijfRresrE", B::Reken, 119, E),
    K("0600.00", "clPrStW", B::Reken, 99, A), K("0600.00", "clPrStWE", B::Reken, 99, E),
    K("0600.00", "ClPremiesForStakingA", B::Reken, 98, A), K("0600.00", "ClPremiesForStakingE", B::Reken, 98, E),
    K("0600.00", "ClPremiesStakingA", B::Reken, 100, A), K("0600.00", "ClPremiesStakingE", B::Reken, 100, E),
    K("0600.00", "clLijfrInvKnd", B::Reken, 121, A), K("0600.00", "clLijfrInvKndE", B::Reken, 121, E),
    K("0600.00", "clPremiePU", B::Reken, 122, A), K("0600.00", "clPremiePUE", B::Reken, 122, E),
    K("0600.00", "clTotbetLijfR", B::Reken, 116, A), K("0600.00", "clTotbetLijfRE", B::Reken, 116, E),
    K("0600.00", "clLijfrTerug", B::Reken, 127, A), K("0600.00", "clLijfrTerugE", B::Reken, 127, E),
    K("0600.00", "clOvrTerug", B::Reken, 129, A), K("0600.00", "clOvrTerugE", B::Reken, 129, E),
    K("0600.00", "clTotBetPremie", B::Reken, 406, A), K("0600.00", "clTotBetPremieE", B::Reken, 406, E),

    // Bijzondere situaties
    K("3800.00", "ergPartBuitBelA", B::Antwoord, 58),
    Cel("3800.00", "KgDatumPartieel", 0, 0, B::Veld, 10179), Cel("3800.00", "KgDatumPartieel", 1, 0, B::Veld, 10180),
    Cel("3800.00", "kgRestPersAfA", 0, 0, B::Invoer, 6201), Cel("3800.00", "KgDivdBuitenland", 0, 0, B::Invoer, 6545),
    K("3800.00", "ClNedDivBEl", B::Invoer, 6546), K("3800.00", "ClVerrekenbaarDivBEl", B::Reken, 586, W::Blok4),
    K("3800.00", "clVerliesA", B::Reken, 401), K("3800.00", "ClRevisieA", B::Reken, 790),

    // Premieplicht
    K("4000.00", "ERGPremieAowAang", B::Antwoord, 13), K("4000.00", "ERgPRemieAwbzAang", B::Antwoord, 14),
    Cel("4000.00", "kgVrijstellingA", 0, 0, B::Veld, 10109), Cel("4000.00", "KgPremieplichtAWBZ", 0, 0, B::Veld, 10110),
    Cel("4000.00", "kgvrijstellingzvwa", 0, 0, B::Veld, 10112),
    Cel("4000.00", "kgPremieVrijA", 0, 0, B::Invoer, 6147), Cel("4000.00", "kgPremieVrijA", 0, 1, B::Invoer, 6116),
    Cel("4000.00", "kgPremieVrijA", 0, 2, B::Invoer, 6561), Cel("4000.00", "kgPremieVrijA", 0, 3, B::Invoer, 6578),
    Cel("4000.00", "kgPremieVrijA", 0, 4, B::Invoer, 6558), Cel("4000.00", "kgPremieVrijA", 0, 5, B::Invoer, 6560),

    // Privé-voordeel auto/bijtelling woning ondernemer
    K("0820.00", "ErgAndereAuto", B::Antwoord, 16), K("0820.00", "ClBijtelCat", B::Invoer, 6114),
    K("0820.00", "clAutoforfaitNormaal", B::Invoer, 6111), K("0820.00", "ClKmJaarbasis", B::Invoer, 6110),
    K("0820.00", "ClBijzsitAUto", B::Code, 1021), K("0820.00", "ClBijtelingWon", B::Code, 1192),

    // Box 2: Inkomen uit aanmerkelijk belang
    K("2000.00", "clRegulierABA", B::Reken, 189, A), K("2000.00", "clRegulierABE", B::Reken, 189, E),
    K("2000.00", "clVervreemdABA", B::Reken, 192, A), K("2000.00", "clVervreemdABE", B::Reken, 192, E),
    K("2000.00", "clVoordeelABA", B::Reken, 193, A), K("2000.00", "clVoordeelABE", B::Reken, 193, E),
    K("2000.00", "clVerliesABA", B::Reken, 196, A), K("2000.00", "clVerliesABE", B::Reken, 196, E),
    K("2000.00", "clWaardeAB0101A", B::Reken, 184, A), K("2000.00", "clWaardeAB0101E", B::Reken, 184, E),
    K("2000.00", "clWaardeAB3112A", B::Reken, 185, A), K("2000.00", "clWaardeAB3112E", B::Reken, 185, E),
    K("2000.00", "ERgSchuifABA", B::Antwoord, 114, A), K("2000.00", "ERgSchuifABE", B::Antwoord, 114, E),
    K("2000.00", "ErgDOorschuifBelegA", B::Antwoord, 115, A), K("2000.00", "ErgDOorschuifBelegE", B::Antwoord, 115, E),

    // Arbeidsinkomen
    K("0105.00", "ClLoonTAa", B::Reken, 41, A), K("0105.00", "ClLoonTaE", B::Reken, 41, E),
    K("0105.00", "ClFooiA", B::Reken, 43, A), K("0105.00", "ClFooiE", B::Reken, 43, E),
    K("0105.00", "CLaowPa", B::Reken, 92, A), K("0105.00", "ClAowPe", B::Reken, 92, E),
    K("0105.00", "ClAfkoopLRA", B::Reken, 94, A), K("0105.00", "ClAfkoopLRE", B::Reken, 94, E),
    K("0105.00", "ClBuitTaA", B::Reken, 45, A), K("0105.00", "ClbuitTAe", B::Reken, 45, E),
    K("0105.00", "Clbuit_vaA", B::Reken, 46, A), K("0105.00", "ClBuit_vaE", B::Reken, 46, E),
    K("0105.00", "Clreis_a", B::Reken, 55, A), K("0105.00", "Clreis_e", B::Reken, 55, E),
    K("0105.00", "ClVrijIntA", B::Reken, 51, A), K("0105.00", "ClVrijIntE", B::Reken, 51, E),
    K("0105.00", "ClVrijINtAva", B::Reken, 52, A), K("0105.00", "ClVrijINtEVA", B::Reken, 52, E),
    K("0105.00", "ClTotLoonA", B::Reken, 408, A), K("0105.00", "ClTotloonE", B::Reken, 408, E),
    Cel("0105.00", "KgLevensloopAfkoopA", 0, 0, B::Invoer, 6763, A),
    Cel("0105.00", "KgLevensloopAfkoopE", 0, 0, B::Invoer, 6763, E),

    // Winst uit onderneming - overzicht
    K("0800.00", "clCommWinst", B::Invoer, 6449, A), K("0800.00", "clCommWinstE", B::Invoer, 6449, E),
    K("0800.00", "clVrijWinst", B::Invoer, 6255, A), K("0800.00", "clVrijWinstE", B::Invoer, 6255, E),
    K("0800.00", "clNietAftr", B::Invoer, 6118, A), K("0800.00", "clNietAftrE", B::Invoer, 6118, E),
    K("0800.00", "clInvesteringsregelingen", B::Invoer, 6253, A),
    K("0800.00", "clInvesteringsregelingenE", B::Invoer, 6253, E),
    K("0800.00", "clWijsRes", B::Invoer, 6454, A), K("0800.00", "clWijsResE", B::Invoer, 6454, E),
    K("0800.00", "ClWijzForAang", B::Invoer, 6453, A), K("0800.00", "ClWijzForEcht", B::Invoer, 6453, E),
    K("0800.00", "clFiscaleWinst", B::Invoer, 6056, A), K("0800.00", "clFiscaleWinstE", B::Invoer, 6056, E),
    K("0800.00", "clOndernAf", B::Invoer, 6269, A), K("0800.00", "clOndernAfE", B::Invoer, 6269, E),
    K("0800.00", "ClMkbaf", B::Invoer, 6608, A), K("0800.00", "ClMkBafE", B::Invoer, 6608, E),
    K("0800.00", "clBelastbareWinst", B::Invoer, 6267, A), K("0800.00", "clBelastbareWinstE", B::Invoer, 6267, E),
    K("0800.00", "ClBuitWinstA", B::Invoer, 6274, A), K("0800.00", "ClbuitwinstE", B::Invoer, 6274, E),
    Cel("0800.00", "KgWinstNederLandsePeriodeA", 0, 0, B::Invoer, 6739, A),
    Cel("0800.00", "KgWinstNederLandsePeriodeE", 0, 0, B::Invoer, 6739, E),
    K("0800.00", "ClWinstalsMGA1", B::Code, 1037, A), K("0800.00", "ClWinstalsMGA2", B::Code, 1037, A),
    K("0800.00", "ClWinstalsMGE1", B::Code, 1037, E), K("0800.00", "ClWinstalsMGE2", B::Code, 1037, E),

    // Wijzigingen toelaatbare reserves
    Cel("0960.00", "kgKostenegalisatieres", 0, 0, B::Invoer, 6529),
    Cel("0960.00", "kgKostenegalisatieres", 1, 0, B::Invoer, 6530),
    Cel("0960.00", "kgHerinvestRes", 0, 0, B::Invoer, 6533), Cel("0960.00", "kgHerinvestRes", 1, 0, B::Invoer, 6534),
    K("0960.00", "ClEgalToeEz", B::Invoer, 6523), K("0960.00", "ClegalOntEz", B::Invoer, 6524),
    K("0960.00", "clHerinToeEz", B::Invoer, 6527), K("0960.00", "ClHerinOntEz", B::Invoer, 6528),
    K("0960.00", "clFORtoev", B::Invoer, 6085), K("0960.00", "clFORontt", B::Invoer, 6087),
    K("0960.00", "clTotOntt", B::Invoer, 6257), K("0960.00", "clTotToev", B::Invoer, 6258),
    K("0960.00", "clSaldoWijzRes", B::Invoer, 6259),

    // Alimentatie en andere onderhoudsverplichtingen: two recipients
    Cel("1400.00", "KgGebdatAlim", 0, 0, B::Veld, 10099), Cel("1400.00", "kgBSNalim", 0, 0, B::Veld, 10092),
    Cel("1400.00", "KgAlimVoorl1", 0, 0, B::Veld, 10105), Cel("1400.00", "KgAlimVoorl1", 1, 0, B::Veld, 10106),
    Cel("1400.00", "KgNaamAlim", 0, 0, B::Veld, 10100),
    Cel("1400.00", "kgAlimAdrA", 0, 0, B::Veld, 10101), Cel("1400.00", "kgAlimAdrA", 1, 0, B::Veld, 10093),
    Cel("1400.00", "kgAlimAdrA", 2, 0, B::Veld, 10094),
    Cel("1400.00", "KgPostAlim", 0, 0, B::Veld, 10102), Cel("1400.00", "KgPostAlim", 1, 0, B::Veld, 10103),
    Cel("1400.00", "KgLandAlim", 0, 0, B::Veld, 10104),
    Cel("1400.00", "kgGebdatalim2", 0, 0, B::Veld, 10062), Cel("1400.00", "kgbsnAlim2", 0, 0, B::Veld, 10070),
    Cel("1400.00", "KgAlimVoorl2", 0, 0, B::Veld, 10107), Cel("1400.00", "KgAlimVoorl2", 1, 0, B::Veld, 10108),
    Cel("1400.00", "kgNaamAlim2", 0, 0, B::Veld, 10063),
    Cel("1400.00", "kgAlimAdr2", 0, 0, B::Veld, 10064), Cel("1400.00", "kgAlimAdr2", 1, 0, B::Veld, 10068),
    Cel("1400.00", "kgAlimAdr2", 2, 0, B::Veld, 10069),
    Cel("1400.00", "KgpostAlim2", 0, 0, B::Veld, 10065), Cel("1400.00", "KgpostAlim2", 1, 0, B::Veld, 10066),
    Cel("1400.00", "KgLandAlim2", 0, 0, B::Veld, 10067),
    K("1400.00", "ClAlim", B::CodeSamen, 1253), K("1400.00", "ClAlimWoongenot", B::CodeSamen, 1257),
    K("1400.00", "ClAlimHypotheek", B::CodeSamen, 1258), K("1400.00", "ClAfkoop", B::CodeSamen, 1254),
    K("1400.00", "CloverigOnderhoud", B::CodeSamen, 1255), K("1400.00", "ClBijstand", B::CodeSamen, 1161),
    K("1400.00", "ClPensioenrechten", B::CodeSamen, 1256), K("1400.00", "ClTotAlim", B::Reken, 397),

    // Kapitaalsvergelijking
    K("0805.00", "clOndernemersvermogen", B::Invoer, 6366), K("0805.00", "clondernemersvermEindjaar", B::Invoer, 6367),
    K("0805.00", "clontrAutoWon", B::Invoer, 6119), K("0805.00", "ClOverOntreindjaar", B::Invoer, 6412),
    K("0805.00", "ClStakingswinst", B::Invoer, 6273), K("0805.00", "cltotaaleindjaar", B::Invoer, 6245),
    K("0805.00", "cltotaalbeginjaar", B::Invoer, 6369), K("0805.00", "clvermogenverschilnacorr", B::Invoer, 6248),
    K("0805.00", "clfiscwinstbalans", B::Invoer, 6244), K("0805.00", "ClVerliesMG", B::Invoer, 6448),
    K("0805.00", "clfiscwinstaangifte", B::Invoer, 6449), K("0805.00", "ClAantalEEnmanszaak", B::Invoer, 6700),
    K("0805.00", "ClAantalSamenW", B::Invoer, 6708), K("0805.00", "clWinstUitJaarstukken", B::Invoer, 6374),
    K("0805.00", "clVerschilB_WA", B::Invoer, 6396), K("0805.00", "ClCoropWinst", B::Invoer, 6095),
    K("0805.00", "ClWinstvoorFor", B::Invoer, 6200),
    K("0805.00", "ClOverOntrbeginjaar", B::Code, 1235), K("0805.00", "ClMedeger", B::Code, 1037),
    K("0805.00", "ErgAfwijkingVorigjaar", B::Antwoord, 84),

    // Maximale verliesverrekening medegerechtigde
    Cel("0845.00", "kg_mg_verlies", 0, 0, B::Invoer, 6438), Cel("0845.00", "Kg_Mg_bijtelvorigjaar", 0, 0, B::Invoer, 6439),
    Cel("0845.00", "kg_mg_Toetssvorigjaar", 0, 0, B::Invoer, 6440),
    Cel("0845.00", "kg_mg_toetsvermogenBJ", 0, 0, B::Invoer, 6442),
    Cel("0845.00", "kg_mg_stortingen", 0, 0, B::Invoer, 6443), Cel("0845.00", "kg_mg_onttrekkingen", 0, 0, B::Invoer, 6444),
    K("0845.00", "Cl_mg_SaldoToetsSalidjvj", B::Invoer, 6441), K("0845.00", "cl_mg_toetssaldoDJ", B::Invoer, 6447),
    K("0845.00", "cl_mg_toetsvermogenEJ", B::Invoer, 6445), K("0845.00", "Cl_mg_bijtelditjaar", B::Invoer, 6446),
    K("0845.00", "ClWinstMG", B::Code, 1037),

    // Bijleenregeling, onderhoud en verbouwen
    Cel("1200.00", "KGJaarVerkoop", 0, 0, B::Invoer, 6604), Cel("1200.00", "KgEWRBJ", 0, 0, B::Invoer, 6461),
    Cel("1200.00", "KgEigenWoningReserve", 0, 0, B::Invoer, 6458),
    K("1200.00", "ErgKeusBijleen", B::Antwoord, 26, A),
    K("1200.00", "ClbijleenGebruik", B::Reken, 155), K("1200.00", "ClBijleenVerkoop", B::Reken, 156),
    K("1200.00", "ClBijleenKosten", B::Reken, 157), K("1200.00", "ClBijleenschuld", B::Reken, 158),
    K("1200.00", "ClBijleenAankoopPrijs", B::Reken, 160), K("1200.00", "ClBijleenAankoopKosten", B::Reken, 161),
    K("1200.00", "ClBijleenSchuldGEkochtewoning", B::Reken, 162), K("1200.00", "ClBijleenOnderhoud", B::Reken, 163),
    K("1200.00", "ClBijleenSchuldONd", B::Reken, 164), K("1200.00", "ClBijleenAflos", B::Reken, 165),
    K("1200.00", "ClVervreemd", B::Reken, 167), K("1200.00", "ClBijleenEigenWOnRes", B::Reken, 169),
    K("1200.00", "LwoningGekochtHyp", B::Reken, 170), K("1200.00", "ClOverwaarde", B::Reken, 175),

    // Overzicht overige persoonlijke inkomsten
    K("0300.00", "ErgGestaaktA", B::Antwoord, 69), K("0300.00", "ERgGestaaktNedPer", B::Antwoord, 85),
    Cel("0300.00", "KGEconWaarde", 0, 0, B::Invoer, 6001), Cel("0300.00", "KGEconWaarde", 1, 0, B::Invoer, 6002),
    Cel("0300.00", "KGEconWaarde", 2, 0, B::Invoer, 6003),
    K("0300.00", "clAliment", B::Reken, 111), K("0300.00", "clWoonSub", B::Reken, 83),
    K("0300.00", "clInvalPU", B::Reken, 82), K("0300.00", "clLijfRnt", B::Reken, 81),
    K("0300.00", "CVlOVInk", B::Reken, 110), K("0300.00", "Cltbsvrij", B::Reken, 60),
    K("0300.00", "clAlimentKst", B::Reken, 89), K("0300.00", "clTBSoz0101", B::Reken, 71),
    K("0300.00", "clTBSoz3112", B::Reken, 74), K("0300.00", "clTbsOB0101", B::Reken, 72),
    K("0300.00", "clTbsOB3112", B::Reken, 75), K("0300.00", "clTBSschuld0101", B::Reken, 73),
    K("0300.00", "clTBSschuld3112", B::Reken, 76),
    K("0300.00", "clAlfa", B::CodeSamen, 1011), K("0300.00", "clMeewerk", B::CodeSamen, 1010),
    K("0300.00", "clAlfaKst", B::CodeSamen, 1012), K("0300.00", "clAlfaLoonHef", B::CodeSamen, 1013),
    K("0300.00", "clLijfRntKSt", B::CodeSamen, 1017), K("0300.00", "clInvalPUkst", B::CodeSamen, 1019),
    K("0300.00", "clWoonSubKst", B::CodeSamen, 1055), K("0300.00", "clTBSDivBel", B::CodeSamen, 1401),
    K("0300.00", "ClBesKst", B::CodeSamen, 1402), K("0300.00", "clTBSverm", B::CodeSamen, 1403),

    // Correcties op de winst uit onderneming
    Cel("0900.00", "kgCorrZeeE", 0, 0, B::Invoer, 6459),
    K("0900.00", "ClBosbouw", B::Code, 1416), K("0900.00", "Clkwijt", B::Code, 1418),
    K("0900.00", "ClOvrij", B::Code, 1420), K("0900.00", "Clnietaf", B::Code, 1421),
    K("0900.00", "clzees", B::Code, 1423), K("0900.00", "Clboeten", B::Code, 1056),
    K("0900.00", "clarb", B::Invoer, 6117), K("0900.00", "ClVerschilZeescheepvaart", B::Invoer, 6460),
    K("0900.00", "ClInvestX", B::Invoer, 6253), K("0900.00", "ClFiscResX", B::Invoer, 6454),
    K("0900.00", "Cltotcor", B::Invoer, 6095),

    // Bijzonderheden winst
    K("0978.00", "ClWvoor", B::Invoer, 6146), K("0978.00", "ClwEk", B::Code, 1271), K("0978.00", "ClVK", B::Code, 1275),
    Cel("0978.00", "Kgdeelvisser", 0, 0, B::Invoer, 6559), Cel("0978.00", "Kgdeelvisser", 1, 0, B::Invoer, 6557),
    K("0978.00", "Ergaftrek", B::Antwoord, 10), K("0978.00", "ERGGezamenlijk", B::Antwoord, 12),

    // Overzicht voorlopige aanslagen
    K("5000.00", "ErgAanslagAfA", B::Antwoord, 94, A), K("5000.00", "ErgAanslagAfE", B::Antwoord, 94, E),
    K("5000.00", "ClVoorlA", B::Reken, 652, A), K("5000.00", "ClvoorlE", B::Reken, 652, E),
    K("5000.00", "ClTerugHKA", B::Reken, 653, A), K("5000.00", "ClTerugHKE", B::Reken, 653, E),
    K("5000.00", "ClVoorZvwA", B::Reken, 729, A), K("5000.00", "ClVoorZvwE", B::Reken, 729, E),
    K("5000.00", "ClZvwA", B::Invoer, 6547, A), K("5000.00", "ClzvwE", B::Invoer, 6547, E),

    // Giften
    K("1448.00", "ClGlijfA", B::Reken, 395, A), K("1448.00", "ClGlijfE", B::Reken, 395, E),
    K("1448.00", "ClGiftA", B::Reken, 396, A), K("1448.00", "ClGiftE", B::Reken, 396, E),
    K("1448.00", "ClAFtrekGiftA", B::Reken, 392, A), K("1448.00", "ClAFtrekGiftE", B::Reken, 392, E),
    K("1448.00", "ClAftrekGiftS", B::Reken, 392, S, 1),

    // Vermogensvergelijking - overzicht ingevoerde gegevens
    K("8000.00", "clNAb", B::Code, 1211), K("8000.00", "ClNa1", B::Code, 1212), K("8000.00", "Clna12", B::Code, 1213),
    K("8000.00", "CLNASB", B::Code, 1214), K("8000.00", "ClNas1", B::Code, 1215), K("8000.00", "clnasb12", B::Code, 1216),
    K("8000.00", "clVVaansl", B::Code, 1217), K("8000.00", "ClWW1", B::Code, 1218), K("8000.00", "clWw12", B::Code, 1219),
    K("8000.00", "ClbijBen", B::Code, 1220), K("8000.00", "ClAfben", B::Code, 1221), K("8000.00", "ClVVuit", B::Code, 1222),
    K("8000.00", "ClVVont", B::Code, 1223), K("8000.00", "clBijeff", B::Code, 1225), K("8000.00", "ClAfeff", B::Code, 1226),
    K("8000.00", "Clbijwon", B::Code, 1227), K("8000.00", "Clafwon", B::Code, 1228), K("8000.00", "Clbijonr", B::Code, 1229),
    K("8000.00", "ClAfonr", B::Code, 1230), K("8000.00", "ClBijBez", B::Code, 1231), K("8000.00", "Clafbez", B::Code, 1232),
    K("8000.00", "ClBijkv", B::Code, 1233), K("8000.00", "Clafkv", B::Code, 1234), K("8000.00", "ClONKV1", B::Code, 1151),
    K("8000.00", "ClOnbKV12", B::Code, 1150),

    // Revisierente
    K("3860.00", "ClRevRenteInkLijfrAFK", B::Reken, 788, W::Huidig, Eigen),
    K("3860.00", "ClRevRenteLijfrAFK", B::Reken, 789, W::Huidig, Eigen),
    K("3860.00", "ClRevInkOverig", B::Reken, 790, W::Huidig, Eigen),
    K("3860.00", "ClRevAndersA", B::Reken, 791, W::Huidig, Eigen),
    K("3860.00", "ClrevInkLijfr", B::Reken, 794, W::Huidig, Eigen),
    K("3860.00", "clrevLijfA", B::Reken, 795, W::Huidig, Eigen),
    Cel("3860.00", "KgRevisie", 0, 0, B::Veld, 10141), Cel("3860.00", "KgRevisie", 1, 0, B::Veld, 10144),
    Cel("3860.00", "KgRevisie", 2, 0, B::Veld, 10147), Cel("3860.00", "KgRevisie", 3, 0, B::Invoer, 6562),
    Cel("3860.00", "KgRevisie", 4, 0, B::Invoer, 6565),
    Cel("3860.00", "KGRevisieZelf", 0, 0, B::Invoer, 6549), Cel("3860.00", "KGRevisieZelf", 1, 0, B::Invoer, 6577),
    K("3860.00", "ERgRevisieReken", B::Antwoord, 27),

    // Compensatieregeling Belgie
    K("4170.00", "RGAlgComp", B::Antwoord, 106), K("4170.00", "ErgCompWG", B::Antwoord, 54),
    Cel("4170.00", "KgBelgischeBelasting", 0, 0, B::Invoer, 6433),
    K("4170.00", "ClBelgemarkeerd", B::Code, 1307), K("4170.00", "ClBElgemarkeerd2", B::Code, 1303),
    K("4170.00", "ClbelGemarkeerd3", B::Code, 1301),

    // Studiekosten en overige scholingsuitgaven
    K("1440.00", "Ergafmaxaang", B::Antwoord, 111), Cel("1440.00", "KgAftrekNedPerStudie", 0, 0, B::Invoer, 6021),
    K("1440.00", "ClWerkKostenNietFinanciering", B::Reken, 804),
    K("1440.00", "clVergoedingStudieZonderFin", B::Reken, 805), K("1440.00", "ClPrestatiebeurs", B::Reken, 809),
    K("1440.00", "cldrempelstudie", B::Reken, 381), K("1440.00", "claftrekstudie", B::Reken, 384),

    // Stakingswinst
    K("0972.00", "ClStakingswinstInPrive", B::Code, 1244), K("0972.00", "ClStakingswinstInOverig", B::Code, 1427),
    K("0972.00", "ClStakingswinstInGrond", B::Invoer, 6415), K("0972.00", "ClStakingswinstInFOR", B::Invoer, 6311),
    K("0972.00", "ClStakingswinstTotaal", B::Invoer, 6395), K("0972.00", "ClStakingswinstAftrek", B::Invoer, 6268),
    K("0972.00", "ClStakingswinstInjaarstuk", B::Invoer, 6548),

    // Verdrag Duitsland en compensatieregeling
    Cel("4180.00", "KgBedrijfspensioenDuitsland", 0, 0, B::Invoer, 6012),
    Cel("4180.00", "KgBedrijfspensioenDuitsland", 1, 0, B::Invoer, 6013),
    K("4180.00", "ErgCompDuitsland", B::Antwoord, 61), Cel("4180.00", "KgDuitslandLoonheffing", 0, 0, B::Invoer, 6014),
    K("4180.00", "ClDuitsland1", B::Code, 1297), K("4180.00", "ClDuitsland2", B::Code, 1300),
    K("4180.00", "ClDuitsland3", B::Code, 1298), K("4180.00", "ClVerminderingDuitsland", B::Invoer, 6015),

    // Ondernemersaftrek, MKB-winstvrijstelling (carry-forward rows newest first)
    K("0970.00", "ergUrenKrit", B::Antwoord, 49),
    K("0970.00", "ergStartAf", B::Antwoord, 20),
    K("0970.00", "ERGstarARbOng", B::Antwoord, 11),
    K("0970.00", "ErgToepassenZA", B::Antwoord, 38),
    K("0970.00", "ergSO", B::Antwoord, 21),
    K("0970.00", "ergStakingsaftrek", B::Antwoord, 50),
    Cel("0970.00", "KgNietGerZAVJ", 0, 0, B::NietGerZA, 48),
    Cel("0970.00", "KgNietGerZAVJ", 1, 0, B::NietGerZA, 49),
    Cel("0970.00", "KgNietGerZAVJ", 2, 0, B::NietGerZA, 53),
    Cel("0970.00", "KgNietGerZAVJ", 0, 1, B::NietGerZA, 42),
    Cel("0970.00", "KgNietGerZAVJ", 1, 1, B::NietGerZA, 43),
    Cel("0970.00", "KgNietGerZAVJ", 2, 1, B::NietGerZA, 47),
    Cel("0970.00", "KgNietGerZAVJ", 0, 2, B::NietGerZA, 36),
    Cel("0970.00", "KgNietGerZAVJ", 1, 2, B::NietGerZA, 37),
    Cel("0970.00", "KgNietGerZAVJ", 2, 2, B::NietGerZA, 41),
    Cel("0970.00", "KgNietGerZAVJ", 0, 3, B::NietGerZA, 30),
    Cel("0970.00", "KgNietGerZAVJ", 1, 3, B::NietGerZA, 31),
    Cel("0970.00", "KgNietGerZAVJ", 2, 3, B::NietGerZA, 35),
    Cel("0970.00", "KgNietGerZAVJ", 0, 4, B::NietGerZA, 24),
    Cel("0970.00", "KgNietGerZAVJ", 1, 4, B::NietGerZA, 25),
    Cel("0970.00", "KgNietGerZAVJ", 2, 4, B::NietGerZA, 29),
    Cel("0970.00", "KgNietGerZAVJ", 0, 5, B::NietGerZA, 18),
    Cel("0970.00", "KgNietGerZAVJ", 1, 5, B::NietGerZA, 19),
    Cel("0970.00", "KgNietGerZAVJ", 2, 5, B::NietGerZA, 23),
    Cel("0970.00", "KgNietGerZAVJ", 0, 6, B::NietGerZA, 12),
    Cel("0970.00", "KgNietGerZAVJ", 1, 6, B::NietGerZA, 13),
    Cel("0970.00", "KgNietGerZAVJ", 2, 6, B::NietGerZA, 17),
    Cel("0970.00", "KgNietGerZAVJ", 0, 7, B::NietGerZA, 6),
    Cel("0970.00", "KgNietGerZAVJ", 1, 7, B::NietGerZA, 7),
    Cel("0970.00", "KgNietGerZAVJ", 2, 7, B::NietGerZA, 11),
    Cel("0970.00", "KgNietGerZAVJ", 0, 8, B::NietGerZA, 0),
    Cel("0970.00", "KgNietGerZAVJ", 1, 8, B::NietGerZA, 1),
    Cel("0970.00", "KgNietGerZAVJ", 2, 8, B::NietGerZA, 5),
    Cel("0970.00", "kgSO", 0, 0, B::Invoer, 6302),
    Cel("0970.00", "kgUrenMee", 0, 0, B::Invoer, 6053),
    Cel("0970.00", "kgStkAfVrgdJrn", 0, 0, B::Invoer, 6271),
    Cel("0970.00", "kgWinstCorrM", 0, 0, B::Invoer, 6054),
    K("0970.00", "clWinstZelfnaCorr", B::Invoer, 6056),
    K("0970.00", "clWinstMee", B::Invoer, 6057),
    K("0970.00", "clWinstMeeNaCorr", B::Invoer, 6394),
    K("0970.00", "clWinstStakingNaCorr", B::Invoer, 6395),
    K("0970.00", "clZelfAf", B::Invoer, 6059),
    K("0970.00", "clStartersAf", B::Invoer, 6060),
    K("0970.00", "ClNietRealis", B::Invoer, 6064),
    K("0970.00", "ClNieTgerealiseerdVJ", B::Invoer, 6093),
    K("0970.00", "ClStarterArb", B::Invoer, 6606),
    K("0970.00", "clSOaftrek", B::Invoer, 6063),
    K("0970.00", "clMeeAf", B::Invoer, 6061),
    K("0970.00", "clStakingsAf", B::Invoer, 6268),
    // The total of the entrepreneur's deductions (6269), not the profit
    // left after them (6607), which the SME exemption is taken from.
    K("0970.00", "clOndernemersaftrek", B::Invoer, 6269),
    K("0970.00", "ClMkb", B::Invoer, 6608),
    K("0970.00", "ClBelwinst", B::Invoer, 6267),
    K("0970.00", "ClMedegerecht1", B::Code, 1037),

    // Ruimte-berekening lijfrenten: the year table 2013..2020
    Cel("0601.00", "kgreserveringsruimte", 0, 0, B::Jaarruimte, 0),
    Cel("0601.00", "kgreserveringsruimte", 0, 1, B::Jaarruimte, 1),
    Cel("0601.00", "kgreserveringsruimte", 0, 2, B::Jaarruimte, 2),
    Cel("0601.00", "kgreserveringsruimte", 1, 0, B::Jaarruimte, 21),
    Cel("0601.00", "kgreserveringsruimte", 1, 1, B::Jaarruimte, 22),
    Cel("0601.00", "kgreserveringsruimte", 1, 2, B::Jaarruimte, 23),
    Cel("0601.00", "kgreserveringsruimte", 2, 0, B::Jaarruimte, 42),
    Cel("0601.00", "kgreserveringsruimte", 2, 1, B::Jaarruimte, 43),
    Cel("0601.00", "kgreserveringsruimte", 2, 2, B::Jaarruimte, 44),
    Cel("0601.00", "kgreserveringsruimte", 3, 0, B::Jaarruimte, 63),
    Cel("0601.00", "kgreserveringsruimte", 3, 1, B::Jaarruimte, 64),
    Cel("0601.00", "kgreserveringsruimte", 3, 2, B::Jaarruimte, 65),
    Cel("0601.00", "kgreserveringsruimte", 4, 0, B::Jaarruimte, 84),
    Cel("0601.00", "kgreserveringsruimte", 4, 1, B::Jaarruimte, 85),
    Cel("0601.00", "kgreserveringsruimte", 4, 2, B::Jaarruimte, 86),
    Cel("0601.00", "kgreserveringsruimte", 5, 0, B::Jaarruimte, 105),
    Cel("0601.00", "kgreserveringsruimte", 5, 1, B::Jaarruimte, 106),
    Cel("0601.00", "kgreserveringsruimte", 5, 2, B::Jaarruimte, 107),
    Cel("0601.00", "kgreserveringsruimte", 6, 0, B::Jaarruimte, 126),
    Cel("0601.00", "kgreserveringsruimte", 6, 1, B::Jaarruimte, 127),
    Cel("0601.00", "kgreserveringsruimte", 6, 2, B::Jaarruimte, 128),
    Cel("0601.00", "kgreserveringsruimte", 7, 0, B::Jaarruimte, 147),
    Cel("0601.00", "kgreserveringsruimte", 7, 1, B::Jaarruimte, 148),
    Cel("0601.00", "kgreserveringsruimte", 7, 2, B::Jaarruimte, 149),
    Cel("0601.00", "KgLijfrentes", 0, 0, B::Jaarruimte, 24),
    Cel("0601.00", "KgLijfrentes", 0, 1, B::Jaarruimte, 33),
    Cel("0601.00", "KgLijfrentes", 1, 0, B::Jaarruimte, 45),
    Cel("0601.00", "KgLijfrentes", 1, 1, B::Jaarruimte, 54),
    Cel("0601.00", "KgLijfrentes", 2, 0, B::Jaarruimte, 66),
    Cel("0601.00", "KgLijfrentes", 2, 1, B::Jaarruimte, 75),
    Cel("0601.00", "KgLijfrentes", 3, 0, B::Jaarruimte, 87),
    Cel("0601.00", "KgLijfrentes", 3, 1, B::Jaarruimte, 96),
    Cel("0601.00", "KgLijfrentes", 4, 0, B::Jaarruimte, 108),
    Cel("0601.00", "KgLijfrentes", 4, 1, B::Jaarruimte, 117),
    Cel("0601.00", "KgLijfrentes", 5, 0, B::Jaarruimte, 129),
    Cel("0601.00", "KgLijfrentes", 5, 1, B::Jaarruimte, 138),
    Cel("0601.00", "KgLijfrentes", 6, 0, B::Jaarruimte, 150),
    Cel("0601.00", "KgLijfrentes", 6, 1, B::Jaarruimte, 159),
    Cel("0601.00", "KgResultaat", 0, 0, B::Jaarruimte, 36),
    Cel("0601.00", "KgResultaat", 1, 0, B::Jaarruimte, 57),
    Cel("0601.00", "KgResultaat", 2, 0, B::Jaarruimte, 78),
    Cel("0601.00", "KgResultaat", 3, 0, B::Jaarruimte, 99),
    Cel("0601.00", "KgResultaat", 4, 0, B::Jaarruimte, 120),
    Cel("0601.00", "KgResultaat", 5, 0, B::Jaarruimte, 141),
    Cel("0601.00", "KgResultaat", 6, 0, B::Jaarruimte, 162),
    Cel("0601.00", "KgRestantZelfIntik", 0, 0, B::Jaarruimte, 35),
    Cel("0601.00", "KgRestantZelfIntik", 1, 0, B::Jaarruimte, 56),
    Cel("0601.00", "KgRestantZelfIntik", 2, 0, B::Jaarruimte, 77),
    Cel("0601.00", "KgRestantZelfIntik", 3, 0, B::Jaarruimte, 98),
    Cel("0601.00", "KgRestantZelfIntik", 4, 0, B::Jaarruimte, 119),
    Cel("0601.00", "KgRestantZelfIntik", 5, 0, B::Jaarruimte, 140),
    Cel("0601.00", "KgRestantZelfIntik", 6, 0, B::Jaarruimte, 161),
    Cel("0601.00", "KgBenutteReserveringsruimte", 0, 0, B::Jaarruimte, 31),
    Cel("0601.00", "KgBenutteReserveringsruimte", 1, 0, B::Jaarruimte, 52),
    Cel("0601.00", "KgBenutteReserveringsruimte", 2, 0, B::Jaarruimte, 73),
    Cel("0601.00", "KgBenutteReserveringsruimte", 3, 0, B::Jaarruimte, 94),
    Cel("0601.00", "KgBenutteReserveringsruimte", 4, 0, B::Jaarruimte, 115),
    Cel("0601.00", "KgBenutteReserveringsruimte", 5, 0, B::Jaarruimte, 136),
    Cel("0601.00", "KgBenutteReserveringsruimte", 6, 0, B::Jaarruimte, 157),
    Cel("0601.00", "KgNettoPensioenPremie", 0, 0, B::Jaarruimte, 101),
    Cel("0601.00", "KgNettoPensioenPremie", 1, 0, B::Jaarruimte, 122),
    Cel("0601.00", "KgNettoPensioenPremie", 2, 0, B::Jaarruimte, 143),
    Cel("0601.00", "KgNettoPensioenPremie", 3, 0, B::Jaarruimte, 164),
    K("0601.00", "ergBerekenJaarrruimte", B::Antwoord, 35),
    K("0601.00", "ERGPrintJR", B::Antwoord, 24),
    K("0601.00", "ERgPrintRR", B::Antwoord, 102),
    K("0601.00", "ergGebruikdj", B::Antwoord, 52),
    Cel("0601.00", "KGOverrulePremies", 0, 0, B::Invoer, 6360),
    Cel("0601.00", "KGOverrulePremies", 1, 0, B::Invoer, 6361),
    Cel("0601.00", "kgpensioenaangroei", 0, 0, B::Invoer, 6385),
    K("0601.00", "cljaarruimte", B::Invoer, 6386),
    K("0601.00", "ClReserveringsruimte", B::Invoer, 6372),
    K("0601.00", "Cljaarreken", B::Invoer, 6362),
    K("0601.00", "ClReserveringReken", B::Invoer, 6363),
    K("0601.00", "clpremiegrondslag", B::Invoer, 6373),
    K("0601.00", "ClJaarruimteVJ", B::Invoer, 6315),
    K("0601.00", "ClBetaaldePremies", B::CodeSamen, 1183),

    // Aftrek elders belast
    K("4100.00", "ERgDeGroot3", B::Antwoord, 25),
    K("4100.00", "ErgBox3Gevolgd", B::Antwoord, 23, A),
    K("4100.00", "clBuitinkbox1", B::Reken, 531, W::Huidig, Eigen),
    K("4100.00", "ClGestaldInk1", B::Reken, 578, W::Huidig, Eigen),
    K("4100.00", "clBox1inkNC", B::Reken, 538, W::Huidig, Eigen),
    K("4100.00", "clInkBelBox1", B::Reken, 599, W::Huidig, Eigen),
    K("4100.00", "clAfEldersBox1", B::Reken, 546, W::Huidig, Eigen),
    K("4100.00", "clCorrFacBox1", B::Breuk, 3, W::Huidig, Eigen),
    K("4100.00", "clBuitinkbox3", B::Reken, 938, W::Huidig, Eigen),
    K("4100.00", "clBox3inkNC", B::Reken, 537, W::Huidig, Eigen),
    K("4100.00", "clInkBelBox3", B::Reken, 621, W::Huidig, Eigen),
    K("4100.00", "clAfEldersBox3", B::Reken, 548, W::Huidig, Eigen),
    K("4100.00", "clCorrFacBox3", B::Breuk, 5, W::Huidig, Eigen),
    K("4100.00", "clBuitBronBox1", B::Reken, 558, W::Huidig, Eigen),
    K("4100.00", "clBuitBronBox2", B::Reken, 559, W::Huidig, Eigen),
    K("4100.00", "clBuitBronBox3", B::Reken, 560, W::Huidig, Eigen),
    K("4100.00", "ClGestald1", B::Reken, 550, W::Huidig, Eigen),
    K("4100.00", "ClGestald2", B::Reken, 551, W::Huidig, Eigen),
    K("4100.00", "ClGestald3", B::Reken, 552, W::Huidig, Eigen),
    K("4100.00", "clTotAfBox1", B::Reken, 564, W::Huidig, Eigen),
    K("4100.00", "clTotAfBox2", B::Reken, 565, W::Huidig, Eigen),
    K("4100.00", "clTotAfBox3", B::Reken, 566, W::Huidig, Eigen),
    K("4100.00", "ClCons1", B::Code, 1168),
    K("4100.00", "Clcons2", B::Code, 1173),

    // Box 2 losses: per loss year (shared by both persons) the year, the last
    // year of set-off, the loss and what remains
    Cel("2040.00", "KgAbInkomenVorigJaar", 0, 0, B::Invoer, 6402),
    Cel("2040.00", "KgVerliezenAB", 0, 0, B::Verliesjaar, 0), Cel("2040.00", "KgVerliezenAB", 1, 0, B::Verliesjaar, 1),
    Cel("2040.00", "KgVerliezenAB", 2, 0, B::VerliesAB, 1), Cel("2040.00", "KgVerliezenAB", 3, 0, B::VerliesAB, 5),
    Cel("2040.00", "KgVerliezenAB", 0, 1, B::Verliesjaar, 2), Cel("2040.00", "KgVerliezenAB", 1, 1, B::Verliesjaar, 3),
    Cel("2040.00", "KgVerliezenAB", 2, 1, B::VerliesAB, 7), Cel("2040.00", "KgVerliezenAB", 3, 1, B::VerliesAB, 11),
    Cel("2040.00", "KgVerliezenAB", 0, 2, B::Verliesjaar, 4), Cel("2040.00", "KgVerliezenAB", 1, 2, B::Verliesjaar, 5),
    Cel("2040.00", "KgVerliezenAB", 2, 2, B::VerliesAB, 13), Cel("2040.00", "KgVerliezenAB", 3, 2, B::VerliesAB, 17),
    Cel("2040.00", "KgVerliezenAB", 0, 3, B::Verliesjaar, 6), Cel("2040.00", "KgVerliezenAB", 1, 3, B::Verliesjaar, 7),
    Cel("2040.00", "KgVerliezenAB", 2, 3, B::VerliesAB, 19), Cel("2040.00", "KgVerliezenAB", 3, 3, B::VerliesAB, 23),
    Cel("2040.00", "KgVerliezenAB", 0, 4, B::Verliesjaar, 8), Cel("2040.00", "KgVerliezenAB", 1, 4, B::Verliesjaar, 9),
    Cel("2040.00", "KgVerliezenAB", 2, 4, B::VerliesAB, 25), Cel("2040.00", "KgVerliezenAB", 3, 4, B::VerliesAB, 29),
    Cel("2040.00", "KgVerliezenAB", 0, 5, B::Verliesjaar, 10), Cel("2040.00", "KgVerliezenAB", 1, 5, B::Verliesjaar, 11),
    Cel("2040.00", "KgVerliezenAB", 2, 5, B::VerliesAB, 31), Cel("2040.00", "KgVerliezenAB", 3, 5, B::VerliesAB, 35),
    Cel("2040.00", "KgVerliezenAB", 0, 6, B::Verliesjaar, 12), Cel("2040.00", "KgVerliezenAB", 1, 6, B::Verliesjaar, 13),
    Cel("2040.00", "KgVerliezenAB", 2, 6, B::VerliesAB, 37), Cel("2040.00", "KgVerliezenAB", 3, 6, B::VerliesAB, 41),
    Cel("2040.00", "KgVerliezenAB", 0, 7, B::Verliesjaar, 14), Cel("2040.00", "KgVerliezenAB", 1, 7, B::Verliesjaar, 15),
    Cel("2040.00", "KgVerliezenAB", 2, 7, B::VerliesAB, 43), Cel("2040.00", "KgVerliezenAB", 3, 7, B::VerliesAB, 47),
    Cel("2040.00", "KgVerliesVorigJaar", 0, 0, B::Verliesjaar, 16), Cel("2040.00", "KgVerliesVorigJaar", 1, 0, B::Verliesjaar, 17),
    Cel("2040.00", "KgVerliesVorigJaar", 2, 0, B::VerliesAB, 49), Cel("2040.00", "KgVerliesVorigJaar", 3, 0, B::VerliesAB, 53),
    K("2040.00", "ErgAflopendBElang", B::Antwoord, 116),
    K("2040.00", "ErgJaarOmzetting", B::Antwoord, 117),
    K("2040.00", "NlVerliesAbTotaal", B::Invoer, 6744),

    // Box 1 losses of earlier years, by the same loss years
    Cel("3850.00", "KGInkomenVorigjaar", 0, 0, B::Invoer, 6400),
    Cel("3850.00", "KgVerliesOud", 0, 0, B::Verliesjaar, 0), Cel("3850.00", "KgVerliesOud", 1, 0, B::Verliesjaar, 1),
    Cel("3850.00", "KgVerliesOud", 2, 0, B::Invoer, 6711), Cel("3850.00", "KgVerliesOud", 3, 0, B::VerliesOud, 5),
    Cel("3850.00", "KgVerliesOud", 0, 1, B::Verliesjaar, 2), Cel("3850.00", "KgVerliesOud", 1, 1, B::Verliesjaar, 3),
    Cel("3850.00", "KgVerliesOud", 2, 1, B::Invoer, 6712), Cel("3850.00", "KgVerliesOud", 3, 1, B::VerliesOud, 11),
    Cel("3850.00", "KgVerliesOud", 0, 2, B::Verliesjaar, 4), Cel("3850.00", "KgVerliesOud", 1, 2, B::Verliesjaar, 5),
    Cel("3850.00", "KgVerliesOud", 2, 2, B::Invoer, 6713), Cel("3850.00", "KgVerliesOud", 3, 2, B::VerliesOud, 17),
    Cel("3850.00", "KgVerliesOud", 0, 3, B::Verliesjaar, 6), Cel("3850.00", "KgVerliesOud", 1, 3, B::Verliesjaar, 7),
    Cel("3850.00", "KgVerliesOud", 2, 3, B::Invoer, 6714), Cel("3850.00", "KgVerliesOud", 3, 3, B::VerliesOud, 23),
    Cel("3850.00", "KgVerliesOud", 0, 4, B::Verliesjaar, 8), Cel("3850.00", "KgVerliesOud", 1, 4, B::Verliesjaar, 9),
    Cel("3850.00", "KgVerliesOud", 2, 4, B::Invoer, 6715), Cel("3850.00", "KgVerliesOud", 3, 4, B::VerliesOud, 29),
    Cel("3850.00", "KgVerliesOud", 0, 5, B::Verliesjaar, 10), Cel("3850.00", "KgVerliesOud", 1, 5, B::Verliesjaar, 11),
    Cel("3850.00", "KgVerliesOud", 2, 5, B::Invoer, 6716), Cel("3850.00", "KgVerliesOud", 3, 5, B::VerliesOud, 35),
    Cel("3850.00", "KgVerliesOud", 0, 6, B::Verliesjaar, 12), Cel("3850.00", "KgVerliesOud", 1, 6, B::Verliesjaar, 13),
    Cel("3850.00", "KgVerliesOud", 2, 6, B::Invoer, 6717), Cel("3850.00", "KgVerliesOud", 3, 6, B::VerliesOud, 41),
    Cel("3850.00", "KgVerliesOud", 0, 7, B::Verliesjaar, 14), Cel("3850.00", "KgVerliesOud", 1, 7, B::Verliesjaar, 15),
    Cel("3850.00", "KgVerliesOud", 2, 7, B::Invoer, 6718), Cel("3850.00", "KgVerliesOud", 3, 7, B::VerliesOud, 47),
    Cel("3850.00", "KgRestNaCB", 0, 0, B::Verliesjaar, 16), Cel("3850.00", "KgRestNaCB", 1, 0, B::Verliesjaar, 17),
    Cel("3850.00", "KgRestNaCB", 2, 0, B::VerliesOud, 49), Cel("3850.00", "KgRestNaCB", 3, 0, B::VerliesOud, 53),
    K("3850.00", "ClTeVerVerlies", B::Invoer, 6193),

    // Buitenlandse specialiteiten: two income rows at a reduced rate
    K("4500.00", "ClGeenKeuze1", B::Code, 1322), K("4500.00", "ClGeenKeuze2", B::Code, 1323),
    Cel("4500.00", "Kgverlaagd", 0, 0, B::Veld, 10163), Cel("4500.00", "Kgverlaagd", 1, 0, B::Andertarief, 0),
    Cel("4500.00", "Kgverlaagd", 2, 0, B::Invoer, 6045), Cel("4500.00", "Kgverlaagd", 3, 0, B::Veld, 10165),
    Cel("4500.00", "Kgverlaagd", 4, 0, B::Invoer, 6047),
    Cel("4500.00", "Kgverlaagd", 0, 1, B::Veld, 10164), Cel("4500.00", "Kgverlaagd", 1, 1, B::Andertarief, 1),
    Cel("4500.00", "Kgverlaagd", 2, 1, B::Invoer, 6046), Cel("4500.00", "Kgverlaagd", 3, 1, B::Veld, 10166),
    Cel("4500.00", "Kgverlaagd", 4, 1, B::Invoer, 6048),

    // Prestatiebeurs: the study rows are a grid of their own; the total here
    K("1440.40", "ClTotAftrekBaarDefLening", B::Invoer, 6732),
};

// Captions are separated by bars and the last string has one character for each caption, in the
// same order: with "Nee|Ja|Starter" and "njs" the third button goes with s. The position of a
// button says nothing by itself, as ergSO begins with n and ergUrenFor with j; reordering captions
// therefore means reordering the characters too. The array size is written out, so a new row needs
// a higher number, while removing a row without lowering it leaves an empty entry at the end.
constexpr std::array<TRadioItems, 8> kRadioItems{{
    {"ergSO", "Nee|Ja|Starter", "njs"},
    {"ergUrenFor", "Ja|Nee", "jn"},
    {"ERgDeGroot3", "1|2|3", "123"},
    {"ergBerekenJaarrruimte", "Ja|X (nee)", "jx"},
    // The Belgian compensation rule claimed: the general one, the special
    // one together with the general one, or neither.
    {"RGAlgComp", "Algemeen|Bijzonder en algemeen|Niet", "abn"},
    // Premium liability the whole year, not at all, or for part of the year
    // (with its period).
    {"ERGPremieAowAang", "Ja|Nee|Deels", "jnd"},
    {"ERgPRemieAwbzAang", "Ja|Nee|Deels", "jnd"},
    // An expiring substantial interest, or one in its waiting year.
    {"ErgAflopendBElang", "Ja|Nee|Wachtjaar", "jnw"},
}};
// clang-format on

constexpr std::array<TSpecialeDoos, 43> kSpecialeDozen{{
    {101, "0200.00"}, {102, "0100.00"}, {103, "1430.00"}, {104, "2040.00"}, {105, "0970.00"}, {106, "0965.00"},
    {107, "0966.00"}, {108, "0950.00"}, {109, "0601.00"}, {110, "1100.00"}, {111, "0500.00"}, {112, "3000.00"},
    {114, "0600.00"}, {115, "1000.00"}, {116, "3800.00"}, {117, "4000.00"}, {118, "0820.00"}, {119, "2000.00"},
    {120, "0816.50"}, {121, "0105.00"}, {122, "0800.00"}, {124, "0960.00"}, {125, "1400.00"}, {126, "4100.00"},
    {127, "0805.00"}, {128, "0845.00"}, {131, "1200.00"}, {132, "0300.00"}, {133, "0900.00"}, {134, "0978.00"},
    {135, "5000.00"}, {136, "1448.00"}, {137, "8000.00"}, {138, "3860.00"}, {139, "4500.00"}, {140, "4170.00"},
    {141, "3850.00"}, {142, "1440.00"}, {143, "1440.40"}, {144, "0972.00"}, {145, "4180.00"}, {146, "1180.00"},
    {147, "2010.00"},
}};

// The headings are found by control name alone, without the box, so two grids on different pages
// cannot share a name and have different headings. Each row has as many captions as the grid has
// columns in the main table: eight for kgreserveringsruimte, whose cells run from column 0 to 7.
// The years in that row are plain text and do not follow from any calculation, unlike the years
// inside the loss grids, which come from Verliesjaren().
constexpr std::array<TGridKoppen, 7> kGridKoppen{{
    {"kgOndVermFOR", "Eenmanszaak|VOF e.d. **|Correctie +/-|Totaal"},
    {"KgNietGerZAVJ", "Jaar|Rest ZA|Resteert"},
    {"kgreserveringsruimte", "2013|2014|2015|2016|2017|2018|2019|2020"},
    {"KgVerliezenAB", "Jaar|Tot|Verlies|Resteert"},
    {"KgVerliesVorigJaar", "Jaar|Tot|Verlies|Resteert"},
    {"KgVerliesOud", "Jaar|Tot|Verlies|Resteert"},
    {"KgRestNaCB", "Jaar|Tot|Verlies|Resteert"},
}};

// The filled-state markers, by page; each links to the box its data is in.
constexpr std::array<TGevuldMarkering, 7> kMarkeringen{{
    {"0100.00", "egBox3A", A, 0, "3000.00"},
    {"0100.00", "egBox3E", E, 0, "3000.00"},
    {"0800.00", "TavgevExplA", A, 1269, "0801.00"},
    {"0800.00", "TavGevExplE", E, 1269, "0801.00"},
    {"0805.00", "TavGOndv", W::Huidig, 1268, "0813.00"},
    {"3800.00", "TavGevuldAPV", W::Huidig, 1117, "3805.00"},
    {"4000.00", "EslPhToelA", W::Huidig, 1206, "4020.00"},
}};

// The headings of the pages that show both persons side by side: the
// partner's column is headed by the kind of partner, above its first
// amount, and on the income and profit overviews the declarant's column by
// "Aangever" beside it. The other-income page shows the values at the start
// and at the end of the person's period side by side.
constexpr std::array<TPaginaKop, 16> kKolomKoppen{{
    {"0100.00", "LAangever", "clWinstA", "clWinstA", TKopTekst::Aangever},
    {"0100.00", "LPartner", "clWinstE", "clWinstA", TKopTekst::PartnerSoort},
    {"1430.00", "LechtBuitengw", "ClMedicijnE", "ClMedicijnA", TKopTekst::PartnerSoortSpatie},
    {"0500.00", "LEchtIB", "ClKapverzE", "ClKapverza", TKopTekst::PartnerSoort},
    {"3000.00", "LechtBox3", "kgBox3E", "kgBox3A", TKopTekst::PartnerSoort},
    {"0600.00", "LechtLR", "ClAllePremiesE", "ClAllePremiesA", TKopTekst::PartnerSoort},
    {"2000.00", "LechtAB", "clRegulierABE", "clRegulierABA", TKopTekst::PartnerSoort},
    {"0105.00", "LpartnerLoon", "ClLoonTaE", "ClLoonTAa", TKopTekst::PartnerSoort},
    {"0800.00", "LAangWinst", "clCommWinst", "clCommWinst", TKopTekst::Aangever},
    {"0800.00", "LEchtWinst", "clCommWinstE", "clCommWinst", TKopTekst::PartnerSoort},
    {"0300.00", "LBeginJaar", "clTBSoz0101", "clTBSoz0101", TKopTekst::BeginJaar},
    {"0300.00", "NewLabel381", "clTBSoz3112", "clTBSoz0101", TKopTekst::PeriodeEinde},
    {"5000.00", "LpartnerVA", "ClvoorlE", "ClVoorlA", TKopTekst::PartnerSoort},
    {"1448.00", "LpartnerPGA", "ClGlijfE", "ClGlijfA", TKopTekst::PartnerSoort},
    // The German company pension and the social-security benefits, each in
    // its column; they count only for a C- or M-form filer.
    {"4180.00", "NlBedrijfspensioen", "KgBedrijfspensioenDuitsland", "KgBedrijfspensioenDuitsland", TKopTekst::Vast,
     "Pensioen", 0},
    {"4180.00", "NlUItkeringen", "KgBedrijfspensioenDuitsland", "KgBedrijfspensioenDuitsland", TKopTekst::Vast,
     "Uitkeringen", 1},
}};

// The page kinds that edit one row of a list per person: 147 is box 2010.00, 146 is 1180.00 and
// 120 is 0816.50. The first two go with la::Rijen and the last with inv::LandRijen, as their lists
// are different ones. RijTeller has a case for the same three kinds and throws for others, so a
// kind added here needs its counter there as well.
constexpr std::array<TRijLijst, 3> kRijLijsten{{{147, la::Rijen}, {146, la::Rijen}, {120, inv::LandRijen}}};

}  // namespace

// The kind of control follows from the start of its name, so the main table needs no column for it
// and a new control must be named accordingly. KgRevisie gives a grid, ERgSchuifABA a radio group
// and clWinstA a label. Renaming a control can thus change what it is taken for, even when its row
// stays the same.
TControlAard AardVanControl(const QString& naam)
{
    // The names in the table mix capitals freely, such as kgInvest, KgRevisie and KGRevisieZelf,
    // so the prefixes are compared in lower case. The lookups further down that compare whole
    // control names do not do this and need the exact spelling.
    const QString klein = naam.toLower();
    if (klein.startsWith(QLatin1String("kg"))) return TControlAard::Grid;
    // The second prefix is there for RGAlgComp, which lacks the leading e; without it that group
    // would be taken for a label and its three answers could not be chosen.
    if (klein.startsWith(QLatin1String("erg")) || klein.startsWith(QLatin1String("rg"))) return TControlAard::Radio;
    // Every other name is a label, not just those that begin with cl: LwoningGekochtHyp, CVlOVInk
    // and NlVerliesAbTotaal end up here too. A misspelled prefix is therefore not reported but
    // gives a label.
    return TControlAard::Label;
}

// The view covers the whole table in the order it is written. It points at constant data that
// lives as long as the program, so a caller may keep it without copying the rows.
std::span<const TPaginaKoppeling> PaginaKoppelingen() { return kKoppelingen; }

// Finds the first row of the box and then the first row after it that belongs to another box; what
// lies between is the result. A row of the same box placed further down, after rows of another
// box, would be missed without any message, so new rows belong inside the existing block of their
// box. A box without rows gives an empty view.
std::span<const TPaginaKoppeling> KoppelingenVanDoos(const QString& doos)
{
    // The whole code is compared, so "1440.00" and "1440.40" are separate boxes. The second has a
    // single row, at the very end of the table, and does not turn up among the study-cost rows of
    // the first.
    const auto gelijk = [&doos](const TPaginaKoppeling& k) { return doos == QLatin1String(k.doos); };
    const auto begin = std::find_if(kKoppelingen.begin(), kKoppelingen.end(), gelijk);
    // The search for the end starts at the first match rather than at the start of the table,
    // where the very first row would usually stop it at once. When nothing matched, begin is
    // already the end of the table, and the search returns that same position.
    const auto einde = std::find_if_not(begin, kKoppelingen.end(), gelijk);
    return {begin, einde};
}

// Lists the boxes that have rows in the main table, in the order in which they appear there,
// beginning with 0200.00 and 0100.00. That is a smaller set than SpecialeDozen(): 1000.00,
// 0816.50, 1180.00 and 2010.00 have a page kind but no rows here, so they are absent from this
// list. Choose between the two with that difference in mind.
QStringList DozenMetEigenPagina()
{
    QStringList dozen;
    // A code is added when it differs from the last one added, so the four rows of 0200.00 give
    // one entry. Comparing with the last entry is enough because the rows of a box stand together;
    // a box split over two places would be listed twice. The test for an empty list has to come
    // first, as last() may not be called on an empty QStringList.
    for (const TPaginaKoppeling& k : kKoppelingen)
        if (dozen.isEmpty() || dozen.last() != QLatin1String(k.doos)) dozen << QString::fromLatin1(k.doos);
    return dozen;
}

// Gives the pairs of page kind and box code, one for each box. The kinds run from 101 to 147 with
// gaps at 113, 123, 129 and 130. The kind is the number that VoerPaginaStapUit, RijLijstVanSoort
// and RijTeller work with, so renumbering a box here means changing those as well.
std::span<const TSpecialeDoos> SpecialeDozen() { return kSpecialeDozen; }

// Translates a box code into its page kind, for example "0970.00" into 105. The comparison is
// exact, and the table is small enough to be walked from the start each time.
int SoortVanDoos(const QString& doos)
{
    for (const TSpecialeDoos& d : kSpecialeDozen)
        if (doos == QLatin1String(d.doos)) return d.soort;
    // Zero cannot be mistaken for a kind, since those start at 101. It can be passed on to
    // VoerPaginaStapUit, which then does nothing, and RijLijstVanSoort answers it with nullptr,
    // but RijTeller throws on it.
    return 0;
}

// Splits the heading text at the bars into one caption for each column, so KgNietGerZAVJ gives
// "Jaar", "Rest ZA" and "Resteert". An empty caption between two bars is kept by split, which
// means a column can be left without a heading while the ones after it stay in place. The name
// must match in capitals too: "kgVerliesOud" would find nothing where "KgVerliesOud" does.
QStringList GridKoppenVan(const QString& control)
{
    for (const TGridKoppen& k : kGridKoppen)
        if (control == QLatin1String(k.control)) return QString::fromUtf8(k.koppen).split(u'|');
    // An empty list means that the grid has no headings in the table. This is the normal case for
    // most grids, such as kgInvest, and no error.
    return {};
}

// Gives the captions and answer characters of a radio group, or nullptr when the group is not in
// the table. Most groups are absent, ergWelFOR for one, so the result must be tested before use.
// The pointer refers to the constant table itself: the caller does not own it and it stays valid.
const TRadioItems* RadioItemsVan(const QString& control)
{
    // The loop variable has to stay a reference. With a copy, the address returned would be that
    // of a local variable that is gone once the function ends.
    for (const TRadioItems& r : kRadioItems)
        if (control == QLatin1String(r.control)) return &r;
    return nullptr;
}

// Gives the filled-state markers of a page as one stretch of the table, empty for most boxes. A
// page can have more than one: 0100.00 and 0800.00 each have one for either person. As with the
// main table, markers of one box have to be neighbours, because the stretch ends at the first
// marker of another box.
std::span<const TGevuldMarkering> MarkeringenVanDoos(const QString& doos)
{
    const auto gelijk = [&doos](const TGevuldMarkering& m) { return doos == QLatin1String(m.doos); };
    const auto begin = std::find_if(kMarkeringen.begin(), kMarkeringen.end(), gelijk);
    return {begin, std::find_if_not(begin, kMarkeringen.end(), gelijk)};
}

// Gives the column headings of a page, found in the same way, so the headings of one box must
// follow each other. Box 4180.00 shows why the column number at the end of a row matters: both its
// headings name the same grid, and only 0 and 1 tell "Pensioen" and "Uitkeringen" apart.
std::span<const TPaginaKop> KolomKoppenVanDoos(const QString& doos)
{
    const auto gelijk = [&doos](const TPaginaKop& k) { return doos == QLatin1String(k.doos); };
    const auto begin = std::find_if(kKolomKoppen.begin(), kKolomKoppen.end(), gelijk);
    return {begin, std::find_if_not(begin, kKolomKoppen.end(), gelijk)};
}

// Works out the text of a heading at the moment of the call. The kind of partner and the end of
// the period depend on the return, so the text has to be asked for again after a change; a stored
// copy would go out of date. The person matters for PeriodeEinde alone, the other headings being
// the same for both persons.
QString KolomKopTekst(const TPaginaKop& kop, int persoon)
{
    // There is no default on purpose of the check it allows: a compiler that warns about unhandled
    // enum values can then point here when TKopTekst gains one. Until it has a case, such a value
    // gets the empty text at the end.
    switch (kop.tekst) {
        case TKopTekst::PartnerSoort: return HuidigePartnerSoortTekst();
        // Adds a space behind the partner's kind, also when that kind is empty. The result is then
        // a single space and not an empty string, so a caller that tests isEmpty() to see whether
        // there is a partner gets a different answer here than for PartnerSoort.
        case TKopTekst::PartnerSoortSpatie: return HuidigePartnerSoortTekst() + u' ';
        case TKopTekst::BeginJaar: return QStringLiteral("1 januari");
        case TKopTekst::PeriodeEinde: return PeriodeEindeDatum(persoon);
        case TKopTekst::Vast: return QString::fromUtf8(kop.vast);
        // The declarant's column is headed only when there is a partner's column to tell it from.
        // With an empty partner kind both headings are empty together, and a return for one person
        // shows its amounts without a heading above them.
        case TKopTekst::Aangever: return HuidigePartnerSoortTekst().isEmpty() ? QString() : QStringLiteral("Aangever");
    }
    return {};
}

// Tells whether the box behind a marker holds anything for the marker's person. Normally that is
// the total of the marker's code; the two markers for box 3 have code 0 in the table, which here
// means that two calculation items are looked at instead. Zero can therefore not be used as the
// code of an ordinary marker.
bool MarkeringGevuld(const TGevuldMarkering& m, int persoon)
{
    // A marker for the declarant or the partner keeps its own person, so egBox3E looks at person 1
    // even while person 0 is on screen. Any other value of wie follows the person on screen; the
    // markers in the table use Huidig for that.
    const int p = m.wie == W::Aangever ? 0 : m.wie == W::Partner ? 1 : persoon;
    // Box 3: the person's calculation items 296 and 334 together, added
    // wide so that two large amounts cannot overflow.
    if (m.code == 0) return int64_t{Item(0, p, 296)} + int64_t{Item(0, p, 334)} != 0;
    // The test is for a total other than zero, so a negative total counts as filled too.
    return Codetotaal(p, m.code) != 0;
}

// Turns the person column of a row into the numbers under which its value is stored. With person 1
// on screen, clWinstA gives person 0 and block 0, while Cl_wonSam gives person 1, section 1 and
// the joint block. The answer depends on the person on screen and on the calculation variant, so
// it holds for one binding and has to be made again when either changes.
TBindingAdres ResolveerAdres(const TPaginaKoppeling& k, int persoon)
{
    TBindingAdres adres;
    int wie = persoon;
    // From here on wie is the person whose value is meant and persoon the one on screen. The two
    // differ when, say, the partner's column is bound while the declarant is on screen, so they
    // must not be mixed up in the lines below.
    if (k.wie == TPaginaWie::Aangever) wie = 0;
    if (k.wie == TPaginaWie::Partner) wie = 1;
    adres.persoon = wie;
    // The variant is taken from the person the value belongs to and not from the person on screen:
    // cl_wonE reads the variant of person 1 in either case. This is why wie has to be settled
    // first.
    adres.sectie = k.sectie == SectieEigen ? RekenToestand().Berekeningsvariant[wie] : k.sectie;
    // The block usually equals the person. Samen selects the joint block, and Blok4 selects block
    // 4 or 5 by the person on screen: ClVerrekenbaarDivBEl reads block 4 for person 0 and block 5
    // for person 1. Huidig, Aangever and Partner share the default, since wie already holds their
    // person.
    switch (k.wie) {
        case TPaginaWie::Samen: adres.blok = rv::Samen; break;
        case TPaginaWie::Blok4: adres.blok = 4 + persoon; break;
        default: adres.blok = wie; break;
    }
    // Rows of this source keep their values under person numbers 6 and 7: ClToPA becomes 6 and
    // Cltope 7. The shift is made last and on the address alone, so that the variant above is
    // still looked up with 0 or 1 and the block keeps the plain person number.
    if (k.bron == TPaginaBron::CodeSamen) adres.persoon = 6 + wie;
    return adres;
}

// Runs the part of the calculation that a page kind needs, so that the page does not have to redo
// the whole return each time. The numbers are the kinds of kSpecialeDozen. Some steps work for the
// person given and others take no person, such as BerekenAangifte; for those persoon has no
// effect. A page that gets values from another step needs a change here, or it keeps showing the
// outcome of an earlier calculation.
void VoerPaginaStapUit(int soort, int persoon)
{
    switch (soort) {
        case 101: case 102: case 115: case 121: case 126: case 132: case 139: case 140: case 145:
            BerekenAangifte();
            break;
        // The two pages with losses of earlier years, 2040.00 and 3850.00. They run the same
        // calculation as the group above and then the loss set-off as a further step, in that
        // order.
        case 104: case 141:
            BerekenAangifte();
            BerekenVerliesverrekening();
            break;
        case 103: case 130: BerekenScholingsStap(); break;
        // These pages concern the profit of one person, and only the person given is calculated.
        // The other person's profit is left as it was, unlike for kinds 122 and 133 below.
        case 105: case 118: case 124: case 144: BerekenWinstPersoon(persoon); break;
        case 106: case 107: BerekenWinstUitOnderneming(persoon); break;
        case 108: BerekenInvoerTotalen(persoon); break;
        case 109: case 114: BerekenLijfrentePremies(persoon); break;
        case 110: case 146: BerekenEigenWoningStap(); break;
        case 112: VoerTussenstappenUit(); break;
        // The pages 3800.00 and 4000.00, with special situations and premium liability, call the
        // full recalculation instead of a single step, which makes them the broadest case in this
        // switch.
        case 116: case 117: HerberekenAlles(); break;
        case 119: BerekenAanmerkelijkBelang(); break;
        case 120: VerwerkRelatieRijen(persoon); break;
        // Page 0800.00 has a column for each person, so both are calculated whoever is on screen;
        // with one call the other column would keep its earlier amounts. Page 0900.00, kind 133,
        // shares the step. The person passed in is not used here.
        case 122: case 133:
            BerekenWinstPersoon(0);
            BerekenWinstPersoon(1);
            break;
        case 125: VulInvoerUitPersonen(); break;
        case 128: BerekenWinstSubtotalen(persoon); break;
        case 127: case 129: BerekenVerschilKapitaalvergelijking(persoon); break;
        case 131: BerekenPosten171tot174(); break;
        case 138: BerekenPosten787tot798(); break;
        // For the study-cost pages 1440.00 and 1440.40 the input items are taken over first and
        // the deduction is calculated after that, for the person on screen. Keep this order when
        // adding a step.
        case 142: case 143:
            NeemInvoerPostenOver();
            BerekenScholingsuitgaven(0, persoon);
            break;
        case 147: BerekenAanmerkelijkBelangRijen(persoon); break;
        // Neither number occurs in kSpecialeDozen, so no box leads here through SoortVanDoos; a
        // caller that passes one of them itself gets a debug message and no calculation.
        case 113: case 123: DebugMelding(QStringLiteral("Calculatie verre functie niet geimplementeerd!")); break;
        // Kinds without a step of their own do nothing. This holds for 111 and for 134 to 137 from
        // the table, and for the 0 that SoortVanDoos gives for a box without a page.
        default: break;
    }
}

// Tells which sources are places in the return's own tables, reached by table and offset. These
// are exactly the four that TabelPlek accepts, so ask this before calling it, and extend both
// together. Verliesjaar is left out although it fills cells of the same grids: its values are not
// stored in the return but come from VerliesjaarAdres.
bool IsTabelBron(TPaginaBron bron)
{
    return bron == TPaginaBron::Jaarruimte || bron == TPaginaBron::NietGerZA || bron == TPaginaBron::VerliesAB ||
           bron == TPaginaBron::VerliesOud;
}

// Tells for the loss grids which cells are results and not entries. A false answer says no more
// than that the loss tables do not mark the cell as a result: rows with source Reken get false as
// well. The amounts in the third column of KgVerliesOud are Invoer items, 6711 to 6718, and so
// fall under the default, while the remainders beside them are VerliesOud and get true.
bool IsBerekendeWaarde(const TPaginaKoppeling& k)
{
    switch (k.bron) {
        case TPaginaBron::Verliesjaar:
        case TPaginaBron::VerliesOud: return true;
        case TPaginaBron::VerliesAB:
            // The number counts through the table row by row, so the remainder gives the column
            // and the quotient the row. In rows 0 to 7 the amount column can be entered and the
            // other columns are results; from row 8 on everything is a result. At six columns a
            // row, the step seen in the numbers of KgVerliezenAB, number 49 is row 8, column 1,
            // which makes it a result by its row alone.
            return k.nummer % at::VerliesKolommen != at::VerliesKolomBedrag || k.nummer / at::VerliesKolommen >= 8;
        default: return false;
    }
}

// Gives the table and the byte offset of one value in it, for the sources named by IsTabelBron.
// The table pointer leads into the live tables of AangifteTabellen(), so whatever is written
// through the place changes the return itself and not a copy. All values of person 0 come before
// those of person 1.
TTabelPlek TabelPlek(const TPaginaKoppeling& k, int persoon)
{
    TAangifteTabellen& t = AangifteTabellen();
    // The number of values per person. For Jaarruimte that is 8 years of 21 values, with a row's
    // number being year times 21 plus the position in the year: 45 is position 3 of the third
    // year, and 164, the highest in use, is position 17 of the last. The other three sources share
    // the layout of the loss tables.
    const int waarden = k.bron == TPaginaBron::Jaarruimte ? 8 * 21 : at::VerliesRijen * at::VerliesKolommen;
    // Both indexes are checked before the offset is made, because a number that is too high would
    // not necessarily fall outside the table. For person 0 and 168 values each, number 168 would
    // give the same offset as number 0 of person 1, and one person's field would then show and
    // change the other's amount.
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(static_cast<int>(k.nummer), 0, waarden - 1);
    // Values are four bytes each, and the offset counts bytes. For Jaarruimte, person 1 and number
    // 21 give (168 + 21) * 4 = 756. A table whose values had another size could not go through
    // this line.
    const int offset = (persoon * waarden + k.nummer) * 4;
    switch (k.bron) {
        case TPaginaBron::Jaarruimte: return {&t.JaarInhaalRuimte, offset};
        case TPaginaBron::NietGerZA: return {&t.NietGerZA, offset};
        case TPaginaBron::VerliesAB: return {&t.VerliesRecAB, offset};
        case TPaginaBron::VerliesOud: return {&t.VerliesOverig, offset};
        // Sources such as Invoer and Reken have no table, so there is no place to return. The
        // control name in the message leads to the row concerned, as long as its number passed the
        // range check above.
        default: throw ERangeError(QStringLiteral("Geen tabel: ") + QLatin1String(k.control));
    }
}

// Gives an address for a loss year, so that a grid which binds to memory can show it. Even numbers
// are the year and odd ones the last year of set-off: 6 and 7 belong to the fourth loss year.
// Numbers 16 and 17 are the ninth, which both loss pages show in a grid of its own. No person is
// needed, as the years are the same for both.
int32_t* VerliesjaarAdres(const TPaginaKoppeling& k)
{
    // The grid binds addresses; its year columns are read-only, so these are only shown.
    static auto waarden = [] {
        // Filled on the first call and static after that, so the addresses handed out stay valid
        // while grids are bound to them, and later calls do not refill it. Entries without a loss
        // year stay 0. The loop follows the size of Verliesjaren() while the array follows
        // AantalVerliesjaren, so that constant may not be smaller than the list, since the writes
        // below are not checked.
        std::array<int32_t, 2 * AantalVerliesjaren> w{};
        for (std::size_t rij = 0; rij < Verliesjaren().size(); ++rij) {
            w[2 * rij] = Verliesjaren()[rij].Jaar;
            w[2 * rij + 1] = Verliesjaren()[rij].VerrekenbaarTot;
        }
        return w;
    }();
    // The number is checked while it is still signed; after the cast a negative one would have
    // become a very large index. The pointer is not const, but both loss pages share this one
    // array, so a value written through it would change the years on both.
    return &waarden[static_cast<std::size_t>(ib::ChkIndex(static_cast<int>(k.nummer), 0, 2 * AantalVerliesjaren - 1))];
}

// Tells whether a page kind edits a row list, and gives its entry if so. For other kinds the
// answer is nullptr, which is how a caller can tell such pages apart before it asks for a counter.
// The pointer leads to the constant table and is not to be freed.
const TRijLijst* RijLijstVanSoort(int soort)
{
    for (const TRijLijst& l : kRijLijsten)
        if (l.soort == soort) return &l;
    return nullptr;
}

// Gives the row count of a person's list as a reference, so that a caller can raise or lower it
// directly in the return's data. Nothing is limited here: keeping the count between zero and the
// room of the list is up to the caller. The person is used as an index and has to be 0 or 1.
int32_t& RijTeller(int soort, int persoon)
{
    TLeningenEnAandelen& rijen = LeningenEnAandelen();
    switch (soort) {
        case 147: return rijen.AantalAandeelhoudingen[persoon];
        case 146: return rijen.AantalLeningen[persoon];
        case 120: return rijen.AantalRelatieRijen[persoon];
        // There is no counter that a reference could point to for another kind, so this throws.
        // Call RijLijstVanSoort first when the kind is not known to have a list.
        default: throw ERangeError(QStringLiteral("RijTeller: paginasoort ") + QString::number(soort));
    }
}

// Describes the columns of the joint-items page from left to right. In each entry the second
// number tells whose column it is: 0 for the declarant, 1 for the partner and 2 for both together,
// while -1 marks an empty column that separates two groups. The first number, 0 or 1, separates
// the groups. An empty partnerSoort leaves the partner's columns in place and only blanks their
// headings.
QList<TGezamenlijkeKolom> GezamenlijkeKolommen(int status, const QString& partnerSoort)
{
    const QString aangever = QStringLiteral("Aangever");
    switch (status) {
        // Shows the two persons twice, once with first number 0 and once with 1, which makes five
        // columns counting the empty one between the pairs.
        case 1: return {{0, 0, aangever}, {0, 1, partnerSoort}, {0, -1, {}}, {1, 0, aangever}, {1, 1, partnerSoort}};
        // Starts with a single joint column in place of the first pair, followed by the gap and
        // the two persons, four columns in all. The gap carries 0 as its first number here as
        // well, which has no bearing on a value, since -1 names no person.
        case 2: return {{1, 2, QStringLiteral("Samen")}, {0, -1, {}}, {1, 0, aangever}, {1, 1, partnerSoort}};
        // Any other status, including one that is not known here, gives just the declarant's
        // column, so the partner's kind is then not used at all.
        default: return {{0, 0, aangever}};
    }
}

// Gives the item numbers of the rows of one of the three joint grids, counted from 0, in the order
// written. Several are numbers that the main table uses with source Reken: 193 is also that of
// Cl_abA and 392 that of ClAftrekGiftS. The number of rows follows from the array, so grids 0, 1
// and 2 have four, three and two rows.
std::span<const int> GezamenlijkeRijen(int grid)
{
    // The arrays have to be static, because the view returned refers to them and does not copy
    // them; as ordinary locals they would be gone when the function returns.
    static constexpr int rijen1[] = {139, 148, 193, 280};
    static constexpr int rijen2[] = {397, 404, 384};
    static constexpr int rijen3[] = {392, 399};
    switch (grid) {
        case 0: return rijen1;
        case 1: return rijen2;
        case 2: return rijen3;
        // A wrong grid number throws instead of giving an empty view, which would have passed for
        // a grid without rows.
        default: throw ERangeError(QStringLiteral("GezamenlijkeRijen: grid ") + QString::number(grid));
    }
}
