#pragma once

// The catalogue of calculation items: the meaning of every item of the store
// that a calculation step gives a fixed use, with the calculation area that
// computes or uses it. Items not listed have no fixed use or hold
// intermediate values of a single step. One item may have rows from several
// areas (item 21, for instance); each row gives that area's use of it.

#include <span>
#include <vector>

struct TRekenItemRij {
    const char* items;      // "21", "41, 43, 92" or "229 to 239"
    const char* betekenis;  // meaning of the listed items, in list order
    const char* onderdeel;  // calculation area
};

std::span<const TRekenItemRij> RekenItemCatalogus();

// The item numbers of a row, in the row's order.
std::vector<int> ItemsVanRij(const TRekenItemRij& rij);

// Every row that gives a meaning to item `item`, in catalogue order.
std::vector<const TRekenItemRij*> ItemBetekenissen(int item);
