// The connecting-rod valve as a cut-away model. The pose file written by frame-pose (declared
// before this file is read) places the camera and the moving parts.
// Axes: the bore runs along +x from the end plate at x = 0; the lengthwise cut is y = 0 with
// the viewer on the +y side; the crankshaft stands along +y.
#version 3.7;

global_settings {
  assumed_gamma 1.0
  ambient_light rgb 1
}

background { color rgb 1 }

camera {
  perspective
  location CamLocation
  right x * 800 / 600
  up y
  sky CamSky
  angle CamAngle
  look_at CamLookAt
}

// Flat shading: strong ambient, soft diffuse, no highlights, no cast shadows.
#declare Flat = finish { ambient 0.42 diffuse 0.58 specular 0 phong 0 }

light_source { <-150, 1000, -250> color rgb 1 parallel point_at <0, 0, 0> shadowless }
light_source { <300, 100, -900> color rgb 0.25 parallel point_at <0, 0, 0> shadowless }

#macro Paint(R, G, B)
  texture { pigment { color srgb <R, G, B> / 255 } finish { Flat } }
#end

// Maps a part drawn along +x (from the origin) onto the direction Dir in the x-z plane,
// placed at Origin.
#macro Along(Dir, Origin)
  matrix <Dir.x, 0, Dir.z,  0, 1, 0,  -Dir.z, 0, Dir.x,  Origin.x, Origin.y, Origin.z>
#end

// ---------------------------------------------------------------- dimensions
#declare BoreR = 35;          // housing bore, the slide's running fit
#declare HousingR = 47;       // housing outside
#declare ChamberStart = 184;  // where the bore widens into the chamber
#declare ChamberR = 42;
#declare StepX = 172;         // outside step up to the chamber's thicker wall
#declare ChamberOuterR = 54;
#declare GrooveX = 206;
#declare GrooveDepth = 2.2;
#declare HousingEnd = 320;
#declare PlateT = 6;
#declare PlateR = 53;

#declare SlideR = BoreR - 0.3;
#declare SlideInnerR = 30;
#declare SlideStart = 2;       // nearest the end plate, when SlideOffset = 0
#declare SlideLen = 132;
#declare WindowStart = 14;     // slide window, from SlideStart
#declare WindowEnd = 122;
#declare WindowSillY = 4;      // the window opens the wall above this height
#declare CavityR = 20;         // shaped end surface around the small end
#declare FloorY = RodPlaneY - 4.2;

#declare ShaftR = 7.5;
#declare ArmBottomY = RodPlaneY + 4.6;
#declare ArmTopY = ArmBottomY + 6;
#declare ArmR = 8.5;
#declare PinR = 3.6;
#declare RingOuterR = 7;
#declare PartHalfH = 3.4;      // half height of big-end ring, hub and vanes
#declare ShankHalfW = 3.2;
#declare ShankHalfH = 2.1;
#declare HubR = 6.4;
#declare SmallPinR = 3.4;
#declare SmallPinBore = 1.8;
#declare SmallPinTopY = RodPlaneY + 6.5;
#declare VaneReach = 17;
#declare VaneHalfT = 0.6;

#declare Below = box { <-1000, -1000, -1000>, <1000, 0, 1000> }
#declare Above = box { <-1000, 0, -1000>, <1000, 1000, 1000> }

// ---------------------------------------------------------------- housing
#declare Housing = difference {
  union {
    cylinder { <0, 0, 0>, <StepX, 0, 0>, HousingR }
    cylinder { <StepX, 0, 0>, <HousingEnd, 0, 0>, ChamberOuterR }
  }
  cylinder { <-1, 0, 0>, <ChamberStart, 0, 0>, BoreR }
  cone { <ChamberStart - 0.01, 0, 0>, BoreR, <ChamberStart + 7, 0, 0>, ChamberR }
  cylinder { <ChamberStart + 7 - 0.01, 0, 0>, <HousingEnd + 1, 0, 0>, ChamberR }
  difference {
    cylinder { <GrooveX, 0, 0>, <GrooveX + 9, 0, 0>, ChamberOuterR + 1 }
    cylinder { <GrooveX - 1, 0, 0>, <GrooveX + 10, 0, 0>, ChamberOuterR - GrooveDepth }
  }
  object { Above }
}

#declare EndPlate = difference {
  cylinder { <-PlateT, 0, 0>, <0, 0, 0>, PlateR }
  object { Above }
}

// ---------------------------------------------------------------- slide
// A tube with a long window in its top wall; its end towards the end plate is solid up to a
// concave round pocket in which the small end's vanes swing, over a floor that holds the pin.
#declare SmallPinLocalX = PinNearX;
#declare Slide = union {
  difference {
    cylinder { <SlideStart, 0, 0>, <SlideStart + SlideLen, 0, 0>, SlideR }
    cylinder { <SlideStart + 3, 0, 0>, <SlideStart + SlideLen + 1, 0, 0>, SlideInnerR Paint(205, 205, 205) }
    box { <SlideStart + WindowStart, WindowSillY, -100>, <SlideStart + WindowEnd, 100, 100> }
    cylinder { <SmallPinLocalX, FloorY, 0>, <SmallPinLocalX, 100, 0>, CavityR Paint(185, 185, 185) }
  }
  intersection {
    cylinder { <SlideStart + 2, 0, 0>, <SmallPinLocalX + CavityR + 4, 0, 0>, SlideInnerR + 0.5 }
    box { <-1000, -1000, -1000>, <1000, FloorY, 1000> }
    Paint(205, 205, 205)
  }
  Paint(255, 255, 255)
}

#declare SmallPin = difference {
  cylinder { <SmallPinLocalX, FloorY - 1, 0>, <SmallPinLocalX, SmallPinTopY, 0>, SmallPinR }
  cylinder { <SmallPinLocalX, FloorY - 2, 0>, <SmallPinLocalX, SmallPinTopY + 1, 0>, SmallPinBore }
  Paint(255, 127, 0)
}

// ---------------------------------------------------------------- crankshaft
#declare Crankshaft = union {
  difference {
    cylinder { <0, ArmTopY - 0.01, 0>, <0, ShaftTopY, 0>, ShaftR }
    // Keyway notch on the rim of the end face, on the crank's side.
    box { <ShaftR - 3, ShaftTopY - 6, -1.7>, <ShaftR + 1, ShaftTopY + 1, 1.7> }
  }
  cylinder { <0, ArmBottomY, 0>, <0, ArmTopY, 0>, ArmR }
  cylinder { <CrankRadius, ArmBottomY, 0>, <CrankRadius, ArmTopY, 0>, ArmR - 1.5 }
  prism {
    linear_spline ArmBottomY, ArmTopY, 5,
    <0, -ArmR>, <CrankRadius, -(ArmR - 1.5)>, <CrankRadius, ArmR - 1.5>, <0, ArmR>, <0, -ArmR>
  }
  cylinder { <CrankRadius, RodPlaneY - PartHalfH - 0.6, 0>, <CrankRadius, ArmBottomY + 0.01, 0>, PinR }
  Along(CrankDir, <ShaftX, 0, 0>)
  Paint(255, 127, 0)
}

// ---------------------------------------------------------------- connecting rod
// Drawn with the small end at the origin and the big end at +x, then laid along RodDir.
#declare Rod = union {
  difference {
    cylinder { <RodLength, -PartHalfH, 0>, <RodLength, PartHalfH, 0>, RingOuterR }
    cylinder { <RodLength, -PartHalfH - 1, 0>, <RodLength, PartHalfH + 1, 0>, PinR + 0.2 }
  }
  box { <HubR - 1, -ShankHalfH, -ShankHalfW>, <RodLength - RingOuterR + 1, ShankHalfH, ShankHalfW> }
  difference {
    union {
      cylinder { <0, -PartHalfH, 0>, <0, PartHalfH, 0>, HubR }
      box { <-VaneHalfT, -PartHalfH + 0.4, -VaneReach>, <VaneHalfT, PartHalfH - 0.4, VaneReach> }
    }
    cylinder { <0, -PartHalfH - 1, 0>, <0, PartHalfH + 1, 0>, SmallPinR + 0.15 }
  }
  Along(RodDir, SmallEnd)
  Paint(255, 0, 0)
}

// ---------------------------------------------------------------- overview parts
// The still overview shows the crank as an eccentric disc inside the big-end ring, a plate
// from the small end towards a disc-shaped end piece, and a sleeve lining the chamber.
#declare DiscR = CrankRadius + 9;
#declare OverviewRingR = DiscR + 3.5;
#declare EndPieceT = 14;
#declare SleeveR = ChamberR - 6;

#declare Eccentric = union {
  difference {
    cylinder { <0, ArmTopY - 0.01, 0>, <0, ShaftTopY, 0>, ShaftR }
    box { <ShaftR - 3, ShaftTopY - 6, -1.7>, <ShaftR + 1, ShaftTopY + 1, 1.7> }
  }
  cylinder { <CrankRadius, RodPlaneY - PartHalfH, 0>, <CrankRadius, ArmTopY, 0>, DiscR }
  Along(CrankDir, <ShaftX, 0, 0>)
  Paint(255, 127, 0)
}

#declare OverviewRod = union {
  difference {
    cylinder { <RodLength, -PartHalfH + 0.5, 0>, <RodLength, PartHalfH - 0.5, 0>, OverviewRingR }
    cylinder { <RodLength, -PartHalfH, 0>, <RodLength, PartHalfH, 0>, DiscR + 0.2 }
  }
  box { <HubR - 1, -ShankHalfH, -ShankHalfW - 1>, <RodLength - DiscR, ShankHalfH, ShankHalfW + 1> }
  difference {
    cylinder { <0, -PartHalfH, 0>, <0, PartHalfH, 0>, HubR }
    cylinder { <0, -PartHalfH - 1, 0>, <0, PartHalfH + 1, 0>, SmallPinR + 0.15 }
  }
  Along(RodDir, SmallEnd)
  Paint(255, 0, 0)
}

// A flat plate from the small end to the end piece, its outline notched on both long sides.
#declare NotchedPlate = difference {
  box { <1, -1.2, -22>, <SmallEnd.x - HubR + 0.5, 1.2, 22> }
  #for (N, 0, 2)
    box { <4 + N * 7, -2, -23>, <7.5 + N * 7, 2, -18> }
    box { <4 + N * 7, -2, 18>, <7.5 + N * 7, 2, 23> }
  #end
  translate y * RodPlaneY
  Paint(255, 0, 0)
}

#declare EndPiece = difference {
  cylinder { <-EndPieceT, 0, 0>, <0, 0, 0>, PlateR + 4 }
  cylinder { <-EndPieceT + 4, 0, 0>, <1, 0, 0>, BoreR }
  object { Above }
  box { <-EndPieceT - 1, -100, 0>, <2, 1, 100> }
  Paint(0, 63, 255)
}

#declare Sleeve = difference {
  cylinder { <ChamberStart + 7, 0, 0>, <HousingEnd, 0, 0>, ChamberR - 0.2 }
  cylinder { <ChamberStart + 6, 0, 0>, <HousingEnd + 1, 0, 0>, SleeveR }
  object { Above }
  Paint(129, 173, 0)
}

#declare OverviewPin = difference {
  cylinder { <SmallEnd.x, RodPlaneY - PartHalfH - 2, 0>, <SmallEnd.x, SmallPinTopY, 0>, SmallPinR }
  cylinder { <SmallEnd.x, RodPlaneY - PartHalfH - 3, 0>, <SmallEnd.x, SmallPinTopY + 1, 0>, SmallPinBore }
  Paint(255, 127, 0)
}

// ---------------------------------------------------------------- scene
#if (Overview)
  object { Housing Paint(85, 172, 129) }
  object { Sleeve }
  object { EndPiece }
  object { Eccentric }
  object { OverviewRod }
  object { OverviewPin }
  object { NotchedPlate }
#else
  object { Housing Paint(0, 144, 191) }
  object { EndPlate Paint(255, 127, 0) }
  union {
    object { Slide }
    object { SmallPin }
    translate x * SlideOffset
  }
  object { Crankshaft }
  object { Rod }
#end
