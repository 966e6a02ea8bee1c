#pragma once

// Registers every section routine of the printed return and assessment with
// the parts that call them: the assessment calculation, the compensation
// section, the return form's sections and the specifications.
void RegistreerAfdrukSecties();
