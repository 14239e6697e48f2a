#pragma once

/// The family's programs and editions, in their fixed order. This program is
/// DV; DVMK is this program together with the layout program.
enum class TSoft : int {
    QV = 0,        ///< the relay (electrotechnical) schematic program
    DV = 1,        ///< this program
    MK = 2,        ///< the layout program
    MK3D = 3,      ///< the layout program's 3D view
    QVSym = 4,     ///< the relay program's symbol editor
    MKEmp = 5,     ///< the footprint editor
    DVSym = 6,     ///< this program's symbol editor
    BZ = 7,        ///< the wiring-diagram program
    QVP = 8,       ///< the project manager
    VisuDV = 9,    ///< the viewer of this program's documents
    VisuMK = 10,   ///< the viewer of layout documents
    DVMK = 11,     ///< this program with the layout program
    VisuQV = 12,   ///< the viewer of relay documents
    QVLite = 13,   ///< the relay program's light edition
    KT = 14,       ///< the cabinet program
    Ostrune = 15,  ///< the circuit simulation program
    Outils = 16,   ///< the family's utilities
};
