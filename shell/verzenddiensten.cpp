/*
 * Keeps the send callbacks in one program-wide instance, made at first use.
 */
#include "shell/verzenddiensten.h"

TVerzendDiensten& VerzendDiensten()
{
    static TVerzendDiensten diensten;
    return diensten;
}
