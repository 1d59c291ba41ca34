0000000000004a90 <search_primes()>:
    4a90:      	pushq	%rbp
    4a91:      	pushq	%r15
    4a93:      	pushq	%r14
    4a95:      	pushq	%r13
    4a97:      	pushq	%r12
    4a99:      	pushq	%rbx
    4a9a:      	pushq	%rax
    4a9b:      	movl	$6542, %esi             # imm = 0x198E
    4aa0:      	movl	$65523, %r13d           # imm = 0xFFF3
    4aa6:      	movabsq	$4611686018427387904, %r15 # imm = 0x4000000000000000
    4ab0:      	leaq	1781609(%rip), %r11     # 0x1b7a20 <base_primes>
    4ab7:      	movabsq	$6723469279985657373, %rbp # imm = 0x5D4E8FB00BCBE61D
    4ac1:      	movabsq	$2951479051793504, %r12 # imm = 0xA7C5AC471B460
    4acb:      	movabsq	$184467440737094, %r10  # imm = 0xA7C5AC471B46
    4ad5:      	movl	$4293001439, %r14d      # imm = 0xFFE200DF
    4adb:      	jmp	0x4b0b <search_primes()+0x7b>
    4add:      	nopl	(%rax)
    4ae0:      	addq	$1, %rsi
    4ae4:      	movq	%rsi, %rax
    4ae7:      	imulq	%rbp, %rax
    4aeb:      	addq	%r12, %rax
    4aee:      	rorq	$5, %rax
    4af2:      	cmpq	%r10, %rax
    4af5:      	jbe	0x4bb0 <search_primes()+0x120>
    4afb:      	leaq	2(%r13), %rax
    4aff:      	cmpq	%r14, %r13
    4b02:      	movq	%rax, %r13
    4b05:      	jae	0x4be1 <search_primes()+0x151>
    4b0b:      	movq	%r13, %rax
    4b0e:      	movq	%r15, %rdx
    4b11:      	xorl	%ecx, %ecx
    4b13:      	nopw	%cs:(%rax,%rax)
    4b1d:      	nopl	(%rax)
    4b20:      	leaq	(%rcx,%rdx), %rbx
    4b24:      	movq	%rax, %rdi
    4b27:      	subq	%rbx, %rdi
    4b2a:      	jge	0x4b41 <search_primes()+0xb1>
    4b2c:      	sarq	%rcx
    4b2f:      	movq	%rdx, %rdi
    4b32:      	shrq	$2, %rdi
    4b36:      	cmpq	$3, %rdx
    4b3a:      	movq	%rdi, %rdx
    4b3d:      	ja	0x4b20 <search_primes()+0x90>
    4b3f:      	jmp	0x4b50 <search_primes()+0xc0>
    4b41:      	addq	%rdx, %rbx
    4b44:      	movq	%rbx, %rcx
    4b47:      	movq	%rdi, %rax
    4b4a:      	jmp	0x4b2c <search_primes()+0x9c>
    4b4c:      	nopl	(%rax)
    4b50:      	xorl	%edx, %edx
    4b52:      	cmpq	%rcx, %rax
    4b55:      	setg	%dl
    4b58:      	addl	%edx, %ecx
    4b5a:      	movl	4(%r11), %eax
    4b5e:      	cmpl	%ecx, %eax
    4b60:      	ja	0x4ae0 <search_primes()+0x50>
    4b66:      	movl	$8, %ebx
    4b6b:      	nopl	(%rax,%rax)
    4b70:      	movl	%eax, %edi
    4b72:      	movq	%r13, %rax
    4b75:      	xorl	%edx, %edx
    4b77:      	divq	%rdi
    4b7a:      	testq	%rdx, %rdx
    4b7d:      	je	0x4afb <search_primes()+0x6b>
    4b83:      	cmpq	$26168, %rbx            # imm = 0x6638
    4b8a:      	je	0x4ae0 <search_primes()+0x50>
    4b90:      	movl	(%r11,%rbx), %eax
    4b94:      	addq	$4, %rbx
    4b98:      	cmpl	%ecx, %eax
    4b9a:      	jbe	0x4b70 <search_primes()+0xe0>
    4b9c:      	jmp	0x4ae0 <search_primes()+0x50>
    4ba1:      	nopw	%cs:(%rax,%rax)
    4bab:      	nopl	(%rax,%rax)
    4bb0:      	leaq	164985(%rip), %rdi      # 0x2d030 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    4bb7:      	movq	%r13, %rdx
    4bba:      	movq	%r10, %r14
    4bbd:      	movq	%rsi, (%rsp)
    4bc1:      	movq	%r11, %rbx
    4bc4:      	callq	0xb460 <checkpoint_ends_run(SearchLimits const&, long, long)>
    4bc9:      	movq	%rbx, %r11
    4bcc:      	movq	(%rsp), %rsi
    4bd0:      	movq	%r14, %r10
    4bd3:      	movl	$4293001439, %r14d      # imm = 0xFFE200DF
    4bd9:      	testb	%al, %al
    4bdb:      	je	0x4afb <search_primes()+0x6b>
    4be1:      	addq	$8, %rsp
    4be5:      	popq	%rbx
    4be6:      	popq	%r12
    4be8:      	popq	%r13
    4bea:      	popq	%r14
    4bec:      	popq	%r15
    4bee:      	popq	%rbp
    4bef:      	retq

0000000000004bf0 <search_primes_for_worker(WorkerProgress&)>:
    4bf0:      	pushq	%rbp
    4bf1:      	pushq	%r15
    4bf3:      	pushq	%r14
    4bf5:      	pushq	%r13
    4bf7:      	pushq	%r12
    4bf9:      	pushq	%rbx
    4bfa:      	pushq	%rax
    4bfb:      	movq	%rdi, (%rsp)
    4bff:      	movl	$6542, %ebp             # imm = 0x198E
    4c04:      	movl	$65523, %ebx            # imm = 0xFFF3
    4c09:      	movabsq	$4611686018427387904, %r10 # imm = 0x4000000000000000
    4c13:      	leaq	1781254(%rip), %r14     # 0x1b7a20 <base_primes>
    4c1a:      	movabsq	$6723469279985657373, %r12 # imm = 0x5D4E8FB00BCBE61D
    4c24:      	movabsq	$2951479051793504, %r13 # imm = 0xA7C5AC471B460
    4c2e:      	movabsq	$184467440737094, %r11  # imm = 0xA7C5AC471B46
    4c38:      	movl	$4293001439, %r15d      # imm = 0xFFE200DF
    4c3e:      	jmp	0x4c6b <search_primes_for_worker(WorkerProgress&)+0x7b>
    4c40:      	addq	$1, %rbp
    4c44:      	movq	%rbp, %rax
    4c47:      	imulq	%r12, %rax
    4c4b:      	addq	%r13, %rax
    4c4e:      	rorq	$5, %rax
    4c52:      	cmpq	%r11, %rax
    4c55:      	jbe	0x4d10 <search_primes_for_worker(WorkerProgress&)+0x120>
    4c5b:      	leaq	2(%rbx), %rax
    4c5f:      	cmpq	%r15, %rbx
    4c62:      	movq	%rax, %rbx
    4c65:      	jae	0x4d47 <search_primes_for_worker(WorkerProgress&)+0x157>
    4c6b:      	movq	%rbx, %rax
    4c6e:      	movq	%r10, %rdx
    4c71:      	xorl	%ecx, %ecx
    4c73:      	nopw	%cs:(%rax,%rax)
    4c7d:      	nopl	(%rax)
    4c80:      	leaq	(%rcx,%rdx), %rsi
    4c84:      	movq	%rax, %rdi
    4c87:      	subq	%rsi, %rdi
    4c8a:      	jge	0x4ca1 <search_primes_for_worker(WorkerProgress&)+0xb1>
    4c8c:      	sarq	%rcx
    4c8f:      	movq	%rdx, %rsi
    4c92:      	shrq	$2, %rsi
    4c96:      	cmpq	$3, %rdx
    4c9a:      	movq	%rsi, %rdx
    4c9d:      	ja	0x4c80 <search_primes_for_worker(WorkerProgress&)+0x90>
    4c9f:      	jmp	0x4cb0 <search_primes_for_worker(WorkerProgress&)+0xc0>
    4ca1:      	addq	%rdx, %rsi
    4ca4:      	movq	%rsi, %rcx
    4ca7:      	movq	%rdi, %rax
    4caa:      	jmp	0x4c8c <search_primes_for_worker(WorkerProgress&)+0x9c>
    4cac:      	nopl	(%rax)
    4cb0:      	xorl	%edx, %edx
    4cb2:      	cmpq	%rcx, %rax
    4cb5:      	setg	%dl
    4cb8:      	addl	%edx, %ecx
    4cba:      	movl	4(%r14), %eax
    4cbe:      	cmpl	%ecx, %eax
    4cc0:      	ja	0x4c40 <search_primes_for_worker(WorkerProgress&)+0x50>
    4cc6:      	movl	$8, %esi
    4ccb:      	nopl	(%rax,%rax)
    4cd0:      	movl	%eax, %edi
    4cd2:      	movq	%rbx, %rax
    4cd5:      	xorl	%edx, %edx
    4cd7:      	divq	%rdi
    4cda:      	testq	%rdx, %rdx
    4cdd:      	je	0x4c5b <search_primes_for_worker(WorkerProgress&)+0x6b>
    4ce3:      	cmpq	$26168, %rsi            # imm = 0x6638
    4cea:      	je	0x4c40 <search_primes_for_worker(WorkerProgress&)+0x50>
    4cf0:      	movl	(%r14,%rsi), %eax
    4cf4:      	addq	$4, %rsi
    4cf8:      	cmpl	%ecx, %eax
    4cfa:      	jbe	0x4cd0 <search_primes_for_worker(WorkerProgress&)+0xe0>
    4cfc:      	jmp	0x4c40 <search_primes_for_worker(WorkerProgress&)+0x50>
    4d01:      	nopw	%cs:(%rax,%rax)
    4d0b:      	nopl	(%rax,%rax)
    4d10:      	movq	(%rsp), %rdi
    4d14:      	leaq	164629(%rip), %rsi      # 0x2d030 <template parameter object for SearchLimits{100000l, 1000000l, 15l, 4293001441l}>
    4d1b:      	movq	%rbp, %rdx
    4d1e:      	movq	%rbx, %rcx
    4d21:      	movq	%r10, %r14
    4d24:      	movq	%r11, %r15
    4d27:      	callq	0xcee0 <worker_checkpoint_ends(WorkerProgress&, SearchLimits const&, long, long)>
    4d2c:      	movq	%r15, %r11
    4d2f:      	movl	$4293001439, %r15d      # imm = 0xFFE200DF
    4d35:      	movq	%r14, %r10
    4d38:      	leaq	1780961(%rip), %r14     # 0x1b7a20 <base_primes>
    4d3f:      	testb	%al, %al
    4d41:      	je	0x4c5b <search_primes_for_worker(WorkerProgress&)+0x6b>
    4d47:      	addq	$8, %rsp
    4d4b:      	popq	%rbx
    4d4c:      	popq	%r12
    4d4e:      	popq	%r13
    4d50:      	popq	%r14
    4d52:      	popq	%r15
    4d54:      	popq	%rbp
    4d55:      	retq
    4d56:      	nopw	%cs:(%rax,%rax)

