#pragma once
// Something a cut can remove.
class ICuttable {
public:
    virtual ~ICuttable() = default;
    virtual void Cut(int cutLevel) = 0;
};
