#ifndef KVX_CATALOGUE_BUILTIN_FIXUPMODULERECORD_H
#define KVX_CATALOGUE_BUILTIN_FIXUPMODULERECORD_H

/// The sealing modules that the repairs of older databases name (UTF-8 constants): pairs
/// linked to the frames that later builds added, the module a later build added to table 1,
/// and the two module families whose frame links one repair rebuilds. A family is the word
/// its module names begin with, followed by a blank.
struct FixupModuleRecord {
    /// Two modules of table 0, of table 1 and of table 2.
    const char* Table0Pair1;
    const char* Table0Pair2;
    const char* Table1Pair1;
    const char* Table1Pair2;
    const char* Table2Pair1;
    const char* Table2Pair2;
    /// A module of table 1 that joined the catalogue at a later build.
    const char* Table1Module;
    const char* FamilyA;
    const char* FamilyB;
    /// The module of family B that takes the special positions of its class's frames.
    const char* FamilyBSpecial;
    /// Three modules of family A.
    const char* FamilyAModule1;
    const char* FamilyAModule2;
    const char* FamilyAModule3;
    /// A module of table 0 that a later build linked to every frame.
    const char* NamedModule;
};

#endif
