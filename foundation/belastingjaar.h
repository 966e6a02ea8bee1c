#pragma once

// The year constants of this edition: the tax year, the program year (tax
// year + 1), the year after that and the year before the tax year, as whole
// numbers and texts, and the letter used in the extensions of return files.
// They hold this edition's values from the start; the start-up work of the
// fiscal parameters sets them once with InitBelastingjaar, copying the
// return-file letter from its constant.

#include <QChar>
#include <QString>

struct TBelastingjaar {
    int Jaar = 2021;                                        // the tax year
    QString JaarTekst = QStringLiteral("2021");
    QString JaarKort = QStringLiteral("21");
    int ProgrammaJaar = 2022;                               // tax year + 1
    QString ProgrammaJaarTekst = QStringLiteral("2022");
    QString ProgrammaJaarKort = QStringLiteral("22");
    QString VolgendProgrammaJaarTekst = QStringLiteral("2023");  // program year + 1
    int VorigJaar = 2020;                                   // tax year - 1
    QString VorigJaarTekst = QStringLiteral("2020");
    QString VorigJaarKort = QStringLiteral("20");
    QChar BestandsLetter = u'X';                            // letter of the return-file extensions
};

// The tax year of this edition.
constexpr int EditieBelastingjaar = 2021;

const TBelastingjaar& Belastingjaar();

// Sets all constants from the edition's tax year and the return-file letter.
void InitBelastingjaar(QChar bestandsLetter);

// Back to the start values (tests).
void ResetBelastingjaar();
