import Tovrel

// A card without action: never shows the hover look or the pointing hand.
InteractiveCardSurface {}
