#pragma once

#include <QString>
#include <cstdint>

/// The special kind of a symbol; net tracing, the rule check and the netlists
/// branch on it. Stored by its ordinal; a value read from a file that this
/// program does not name is kept as read and behaves as none of the named
/// kinds.
enum TSpecialDV : int32_t {
    sNone = 0,
    sBorne = 1,  ///< terminal: its pins are one node
    sSondeU = 2,
    sSondeI = 3,
    sInitC = 4,
    sAlimCMOS = 5,
    sAlimTTL = 6,
    sSondeD = 7,
    sStimuliV = 8,
    sStimuliI = 9,
    // Virtual instruments of the simulation program.
    sVI_00 = 10,
    sVI_01,
    sVI_02,
    sVI_03,
    sVI_04,
    sVI_05,
    sVI_06,
    sVI_07,
    sVi_08,
    sVi_09,
    sVi_10,
    sVi_11,
    sVi_12,
    sVi_13,
    sVi_14,
    sVi_15,
    sVi_16,
    sVi_17,
    sVi_18,
    sVi_19,
    sVi_20,
    sVi_21,
    sVi_22,
    sVi_23,
    sVi_24,
    sVi_25,
    sVi_26,
    sVi_27,
    sVi_28,
    sVi_29,
    sVi_30,
    sVI_31,
    sVi_32,
    sVi_33,
    sVi_34,
    sVi_35,
    sVi_36,
    sVi_37,
    sVi_38,
    sVi_39,
    sVi_40,
    sVi_41,
    sVi_42,
    sVi_43,
    sVi_44,
    sVi_45,
    sVi_46,
    sVi_47,
    sVi_48,
    sVi_49,
    sVi_50,
    sVi_51,
    sVi_52,
    sVi_53,
    sVi_54,
    sVi_55,
    sVi_56,
    sVi_57,
    sVi_58,
    sVi_59,
    sVi_60,
    sVi_61,
    sVi_62,
    sVi_63,
    sVi_64,
    sVi_65,
    sVi_66,
    sVi_67,
    sVi_68,
    sVi_69,
    sVi_70,
    sCI_DV = 81,  ///< integrated circuit or logic gates
    sCable = 82,
    sVueArmoire = 83,
    sEntreeSortie = 84,
};

/// Number of named special kinds (ordinals 0 to 84).
inline constexpr int NbSpecialDV = 85;

/// The user's text of a special kind ("Néant", "Borne (=court circuit)",
/// "IV01 - Oscilloscope 2 ou 4 voies", ...); the empty text for a value this
/// program does not name.
QString TexteTypeSpecial(TSpecialDV ASpecial);
