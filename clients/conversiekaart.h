#pragma once

// Converting one box card of last year's return: which cards are dropped,
// which texts come along, and which amount columns move where, by code and
// take-over level (0 names and addresses only, 1 most descriptions and some
// amounts, 2 all descriptions and all amounts).

#include <QString>

#include <span>

class TKaart;
struct TCode;

// One column move: column `naar` of the new card := column `van` of last year's.
struct TKolomOvername {
    int naar;
    int van;
};

// The amount rule of one group of codes.
struct TKaartConversieRegel {
    std::span<const char* const> codes;
    std::span<const TKolomOvername> kolommen;        // every level above 0
    std::span<const TKolomOvername> kolommenNiveau2;  // level 2 also
    bool relatie;                                     // the name-and-address part comes along
};
std::span<const TKaartConversieRegel> KaartConversieRegels();

// Whether a card of this code takes every column its row uses: level 2
// always, level 1 for "0941.00" and "1160.00", level 0 never. Raises
// ETavFout for another level.
bool Converteerbedragen(int niveau, const QString& code);

// The new card of last year's card at the level, by its box-table row; false
// when the card is dropped.
bool ConverteerKaart(const TKaart& oud, const TCode& regel, int niveau, TKaart& nieuw);

// Converts every used slot of the return's card store at the level: level 0
// empties the store; otherwise each card is converted by its box-table row
// (an unknown code drops the card) and its slot is used when the new card
// holds anything its box shows. The relation rows of both persons and the
// study-finance record are cleared once a card gets through.
void ConverteerKaarten(int niveau);
