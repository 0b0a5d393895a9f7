#pragma once
// TlsTestCertificate: a throw-away self-signed certificate and key for loopback TLS servers in
// tests, written as PEM files into a folder the test owns.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>

/// Writes "cert.pem" and "key.pem" for a certificate whose only name is `dnsName`; false on failure.
inline bool WriteSelfSignedCertificate(const std::filesystem::path& folder, const std::string& dnsName) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(dnsName.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    const std::string san = "DNS:" + dnsName;
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, san}, std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    bool ok = false;
    if (FILE* f = std::fopen((folder / "cert.pem").c_str(), "wb")) {
        ok = PEM_write_X509(f, cert) == 1;
        std::fclose(f);
    }
    if (FILE* f = std::fopen((folder / "key.pem").c_str(), "wb")) {
        ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(f);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}
