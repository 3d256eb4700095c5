/*
 * Gives Material's members names in a field table, through which they can be reached by name. A
 * member added to Material needs its own row here, whereas the defaulted equality takes it in by
 * itself.
 */
#include "engine/render/material.hpp"

#include "engine/data/field_table.hpp"

namespace engine {

void Material::Fields(FieldTable<Material>& t) {
    t.Add("kind", &Material::kind);
    // The type alone is four floats, so the row is marked to say that they are a colour.
    t.Add("color", &Material::color).AsColor();
    t.Add("amount", &Material::amount);
    t.Add("shineWidth", &Material::shineWidth);
    t.Add("shineAngle", &Material::shineAngle);
    t.Add("shinePosition", &Material::shinePosition);
    t.Add("shineSpeed", &Material::shineSpeed);
    t.Add("waveAmplitude", &Material::waveAmplitude);
    t.Add("waveFrequency", &Material::waveFrequency);
    t.Add("waveSpeed", &Material::waveSpeed);
    t.Add("holeCenter", &Material::holeCenter);
    t.Add("holeRadius", &Material::holeRadius);
    t.Add("holeSoftness", &Material::holeSoftness);
    t.Add("holeSpace", &Material::holeSpace);
    t.Add("fieldRange", &Material::fieldRange);
    t.Add("fieldOffset", &Material::fieldOffset);
    t.Add("fieldSoftness", &Material::fieldSoftness);
    t.Add("rippleCenter", &Material::rippleCenter);
    t.Add("rippleProgress", &Material::rippleProgress);
    t.Add("rippleStrength", &Material::rippleStrength);
    t.Add("rippleWidth", &Material::rippleWidth);
    t.Add("rippleAspect", &Material::rippleAspect);
}

}  // namespace engine
