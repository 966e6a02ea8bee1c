#pragma once

// Personal numbers (BSN), fiscal numbers of other entities, assessment numbers
// and old bank account numbers: the 11-test, normal forms and display forms.
// The normal form of a personal number is its digits, padded on the left with
// "0" to 9 digits.

#include <QString>

QString NormaliseerBSN(const QString& tekst);
QString FormatteerBSN(const QString& tekst);   // "0123 45 678"; 11 blanks for an empty text
QString MaskeerBSN(const QString& tekst);      // "......782"
QString BSNUitTekst(const QString& tekst);     // leading blanks, dots and digits in normal form
QString MaakBSNVolgnummerTekst(const QString& tekst, int n, const QString& achtervoegsel);

// Fills in the ninth position (usually an "X") with the 11-test digit; empty
// when there is none.
QString VoegElfproefCijferToe(const QString& tekst);

// Kind of number for ElfproefNummer.
enum TElfproefSoort { epGeenBereik = 0, epBSN = 1, epFiscaalNummer = 4 };
bool ElfproefNummer(const QString& tekst, int soort);
bool IsGeldigBSN(const QString& tekst);
bool IsGeldigFiscaalNummer(const QString& tekst);
bool IsGeldigElfproefNummer(const QString& tekst);

// "1234.56.782.H.10.01": number, kind letter and the tail grouped by the letter.
QString FormatteerAanslagnummer(const QString& tekst);

// The weighted sum of nine digits (9 down to 1) is a multiple of 11.
bool Elfproef9(const QString& tekst);
bool IsGeldigRekeningnummer(const QString& tekst);
