#pragma once

// The block buffer: content routines collect the lines of a block here and
// flush it (LeegRegelBuffer) after every logical block. A block that fits
// the current page stays together, a block that does not fit moves to a
// fresh page, and only a block longer than a page is split, preferably at an
// empty line. Every page starts with its top lines and the page header.

#include <QByteArray>

// Stores the line, normalised and behind the left margin; an empty text is an
// empty line. Flushes the buffer when it holds 100 lines.
void VoegRegelToe(const QByteArray& tekst);
void VoegLegeRegelToe();
// A spacer line (a third of a line); nothing in plain mode.
void VoegTussenregelToe();
// With two or more lines, moves the last one to the front.
void HaalLaatsteRegelVoor();
// Adds a header line, normalised and behind the left margin; an eighth line
// raises ETavFout.
void VoegKopRegelToe(const QByteArray& tekst);

// Free lines of the current page.
int PassendeRegels();
void LeegRegelBuffer();
void LeegBufferEnEindePagina();
void EindePagina();
void DrukPaginaKop();

// Writes the page number over the first "###" of the line: right-aligned in
// three positions, a longer number takes the room it needs.
QByteArray VulPaginanummerIn(const QByteArray& regel, int paginanummer);
