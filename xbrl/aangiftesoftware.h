#pragma once

// The software facts of a filing: the package name and the package id under
// which the software is registered with the tax authority, and the supplier
// code. The application shell sets them at start-up from its settings; the
// version text comes from GetVersieNummer.

#include <QString>

struct TAangifteSoftware {
    QString PakketNaam;        // the configured name of the software package
    QString PakketId;          // the configured software-package id
    QString LeveranciersCode;  // four characters
};

TAangifteSoftware& AangifteSoftware();
void ResetAangifteSoftware();
