#pragma once

// The top of a chart's axis for the highest value drawn.
class ChartScale {
public:
    // 1, 2, 5 or 10 times a power of ten, the first at or above `highest`;
    // 1000 when there is nothing above 0 to draw.
    static double niceMax(double highest);
};
