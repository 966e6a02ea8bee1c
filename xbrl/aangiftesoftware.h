#pragma once

// The software facts of a filing: the package name and the package id under
// which the software is registered with the tax authority, and the supplier
// code. The main form sets them at start-up: the name is the program's, the
// package id and the supplier code come from the central settings file; the
// version text comes from GetVersieNummer.

#include <QString>

struct TAangifteSoftware {
    QString PakketNaam;        // the configured name of the software package
    QString PakketId;          // the configured software-package id
    QString LeveranciersCode;  // four characters
};

class TTavIniFile;

TAangifteSoftware& AangifteSoftware();
void ResetAangifteSoftware();

// The maker's registration with the tax authority as the office keeps it in
// the central settings file: section "Aangiftesoftware", keys
// "LeveranciersCode" and "PakketId". There is no default: without the file or
// a key the text stays empty and its fact is not filed.
void LeesSoftwareRegistratie(TTavIniFile* centraal);
