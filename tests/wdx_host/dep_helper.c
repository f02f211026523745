/* The library a test plugin depends on (folivex_wdx_dep.dll). HELPER_ID tells the copies
   apart: the one beside the plugin and one planted where the loader must not look. */
#define STR2(x) #x
#define STR(x) STR2(x)

__declspec(dllexport) const char* HelperId(void) { return STR(HELPER_ID); }
