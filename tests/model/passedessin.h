#pragma once

#include "foundation/police.h"
#include "model/canvasenregistreur.h"
#include "model/paramcanvas.h"
#include "support/etatprogramme.h"

#include <gtest/gtest.h>

/// A recording canvas and a drawing pass of zoom 10 (10 pixels per mm) in
/// colour on the printer, without offsets; the rendering state and the dash
/// settings are put back after each test.
class PasseDessin : public TEtatProgrammeTest
{
protected:
    void SetUp() override { DebuterPasseDessin(ParamCanvasPasse(scImpression, 10, 0, 0)); }

    TCanvasEnregistreur C;
};
