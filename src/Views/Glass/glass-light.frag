#version 440

// A white highlight laid over the glass with the overlay blend: dark glass brightens, light glass
// turns white. It falls off from its centre and shows only where the mask (the model's base picture)
// is drawn.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 lightCentre;    // unit point of the square
    float lightRadius;   // fraction of the side where the light has faded out
    float lightStrength; // its opacity at the centre
};

layout(binding = 1) uniform sampler2D source;     // the model, premultiplied
layout(binding = 2) uniform sampler2D maskSource; // the base picture

void main()
{
    vec4 backdrop = texture(source, qt_TexCoord0);
    float falloff = clamp(1.0 - distance(qt_TexCoord0, lightCentre) / lightRadius, 0.0, 1.0);
    float light = lightStrength * falloff * texture(maskSource, qt_TexCoord0).a;

    // Overlay of white over a colour c is min(2c, 1); composited as the W3C blend modes are.
    vec3 colour = backdrop.a > 0.0 ? backdrop.rgb / backdrop.a : vec3(0.0);
    vec3 blended = min(2.0 * colour, vec3(1.0));
    vec3 result = light * (1.0 - backdrop.a) + backdrop.rgb * (1.0 - light) + light * backdrop.a * blended;
    fragColor = vec4(result, light + backdrop.a * (1.0 - light)) * qt_Opacity;
}
