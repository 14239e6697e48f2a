#pragma once

#include "foundation/police.h"
#include "model/canvasenregistreur.h"
#include "model/paramcanvas.h"

#include <gtest/gtest.h>

/// A recording canvas and a drawing pass of zoom 10 (10 pixels per mm) in
/// colour on the printer, without offsets; the rendering state and the dash
/// settings are put back after each test.
class PasseDessin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAncien = ParamCanvas;
        FReglages = ReglagesPointille;
        DebuterPasseDessin(ParamCanvasPasse(scImpression, 10, 0, 0));
    }
    void TearDown() override
    {
        ParamCanvas = FAncien;
        ReglagesPointille = FReglages;
    }

    TCanvasEnregistreur C;

private:
    TParamCanvas FAncien;
    TReglagesPointille FReglages;
};
