#version 440

// A white highlight laid over the glass with the overlay blend: dark glass brightens, light glass
// turns white. It falls off from its centre and shows only where the mask (the model's base picture)
// is drawn. A part drawn apart from the model, over it and turned about a pivot, is lit where its points
// stand once placed and turned, and as the model would light it: together with the base beneath it.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 lightCentre;    // unit point of the square
    float lightRadius;   // fraction of the side where the light has faded out
    float lightStrength; // its opacity at the centre
    vec2 pivot;          // unit point the layer is turned about
    float turnRadians;   // clockwise, as drawn
    float onBase;        // 1: the layer is drawn over the lit base picture
    vec4 area;           // where the layer stands on the square: x, y, width, height
    float areaScale;     // its scale about the area's centre
};

layout(binding = 1) uniform sampler2D source;     // the layer, premultiplied
layout(binding = 2) uniform sampler2D maskSource; // the base picture

// Overlay of white over a colour c is min(2c, 1); composited as the W3C blend modes are.
vec4 lit(vec4 backdrop, float light)
{
    vec3 colour = backdrop.a > 0.0 ? backdrop.rgb / backdrop.a : vec3(0.0);
    vec3 blended = min(2.0 * colour, vec3(1.0));
    vec3 result = light * (1.0 - backdrop.a) + backdrop.rgb * (1.0 - light) + light * backdrop.a * blended;
    return vec4(result, light + backdrop.a * (1.0 - light));
}

void main()
{
    vec4 layer = texture(source, qt_TexCoord0);
    float cosine = cos(turnRadians);
    float sine = sin(turnRadians);
    vec2 onSquare = area.xy + area.zw * (0.5 + (qt_TexCoord0 - 0.5) * areaScale);
    vec2 spot = pivot + mat2(cosine, sine, -sine, cosine) * (onSquare - pivot);
    vec4 base = texture(maskSource, spot);
    float falloff = clamp(1.0 - distance(spot, lightCentre) / lightRadius, 0.0, 1.0);
    float light = lightStrength * falloff * base.a;

    // Over the base, what is drawn is what the lit base beneath lacks to make the lit whole.
    float beneath = onBase * (1.0 - layer.a);
    vec4 result = lit(layer + beneath * base, light) - beneath * lit(base, light);
    fragColor = clamp(result, 0.0, 1.0) * qt_Opacity;
}
