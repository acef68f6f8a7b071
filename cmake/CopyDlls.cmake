# cmake -DFROM=<folder> -DTO=<folder> -P CopyDlls.cmake: the DLLs of one
# folder beside a program in another.
file(GLOB dlls ${FROM}/*.dll)
file(COPY ${dlls} DESTINATION ${TO})
